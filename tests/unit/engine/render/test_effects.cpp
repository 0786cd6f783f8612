// Particle bursts and streams, and the frame animator.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/render/FrameAnimator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Checks effects by stepping them by hand with Simulate and Advance, so the results depend on
// chosen times and not on a clock. Particle tests start from this helper, which sets the seed,
// burst and lifetimes while the object is inactive; activation then plays the burst at once with
// those values. Later changes to burst or rate are followed by another Play. Animator tests read
// both the frame index and the colour it puts on the sprite beside it.
ParticleSystem& MakeParticles(World& world, int seed) {
    Object& o = world.CreateObject("fx");
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.seed = seed;
    ps.burstCount = 30;
    ps.lifetime = {0.5f, 1.f};
    o.SetActive(true);  // plays on enable
    return ps;
}

TEST(ParticleSystem, BurstsRepeatExactlyForASeed) {
    World world;
    auto& a = MakeParticles(world, 7);
    auto& b = MakeParticles(world, 7);
    auto& c = MakeParticles(world, 8);
    ASSERT_EQ(a.particleCount(), 30);
    const Vec2 firstVelocity = a.particles()[3].velocity;
    // 0.1 s is below the shortest life of 0.5 s, so all 30 particles survive and the indices still
    // match between systems.
    for (auto* ps : {&a, &b, &c}) ps->Simulate(0.1f);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);

    // Play again restarts from the seed.
    a.Clear();
    // The list was emptied first, so particle 3 can only come from the new burst.
    a.Play();
    EXPECT_EQ(a.particles()[3].velocity, firstVelocity);
}

TEST(ParticleSystem, GravityLifetimeAndStreaming) {
    World world;
    auto& ps = MakeParticles(world, 1);
    ps.gravity = {0.f, -10.f};
    Vec2 v0 = ps.particles()[0].velocity;
    ps.Simulate(0.2f);
    // A pull of 10 over 0.2 s takes 2 off the vertical speed. No particle has expired yet, so
    // index 0 is still the same one.
    EXPECT_NEAR(ps.particles()[0].velocity.y, v0.y - 2.f, 1e-4f);
    ps.Simulate(0.55f);  // 0.75 s: past the shortest lives, before the longest
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), 30);
    ps.Simulate(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());  // a one-second effect is over

    // With no burst, the count below comes from the rate alone.
    ps.burstCount = 0;
    ps.rateOverTime = 50.f;
    ps.loop = true;
    ps.Play();
    // Each step is worth half a particle, so the fraction must carry over from step to step;
    // dropping it would emit nothing.
    for (int i = 0; i < 10; ++i) ps.Simulate(0.01f);  // 0.1 s at 50 per second
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Stop();
    ps.Simulate(0.1f);
    // Stop ends emission but keeps live particles, which are at most about 0.2 s old here.
    EXPECT_EQ(ps.particleCount(), 5);
    ps.maxParticles = 8;
    ps.Emit(100);
    // Emit works on a stopped system too, but only fills the three places left under the limit of
    // 8.
    EXPECT_EQ(ps.particleCount(), 8);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(FrameAnimator, CyclesColoursAtItsRate) {
    World world;
    Object& o = world.CreateObject("blinker");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& anim = o.AddComponent<FrameAnimator>();
    anim.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    anim.fps = 10.f;
    anim.Play();
    EXPECT_FLOAT_EQ(anim.length(), 0.3f);
    EXPECT_EQ(sprite.color, (Color{1, 0, 0, 1}));
    anim.Advance(0.15f);
    // 0.15 s at 10 frames per second is 1.5 frames, cut to index 1.
    EXPECT_EQ(anim.frame(), 1);
    EXPECT_EQ(sprite.color, (Color{0, 1, 0, 1}));
    anim.Advance(0.2f);  // 0.35 s wraps to frame 0
    EXPECT_EQ(anim.frame(), 0);

    anim.loop = false;
    anim.Play();
    anim.Advance(1.f);
    // Without looping, 10 frames' worth of time holds on the last of the three colours.
    EXPECT_EQ(anim.frame(), 2);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(sprite.color, (Color{0, 0, 1, 1}));
}

// Casting a float outside the int range is undefined in C++, so the bounds must apply before the
// cast. The cut is towards zero (-3.7 gives -3, not -4), and NaN gives the lower bound.
TEST(Effects, FloatsAreCutToIntsWithinBoundsWhateverTheirSize) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int lo, hi, want;
    } cases[] = {
        {3.7f, 0, 10, 3},
        {-3.7f, -10, 10, -3},
        {1e30f, 0, 64, 64},
        {-1e30f, 0, 64, 0},
        {inf, 1, 5, 5},
        {-inf, 1, 5, 1},
        {std::nanf(""), 2, 9, 2},
        {3e9f, INT_MIN, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToInt(c.v, c.lo, c.hi), c.want) << c.v;
}

TEST(Effects, RatesBeyondTheIntsFromAFileStayWithinTheirBounds) {
    // A number of particles or a frame index is cut from a float; one past the ints must not
    // wrap round (nothing emitted, a frame far out of the list).
    World world;
    auto& ps = MakeParticles(world, 3);
    // Removes the burst that activation played, so the count starts from zero.
    ps.Clear();
    ps.burstCount = 0;
    ps.loop = true;
    ps.maxParticles = 40;
    ps.rateOverTime = 1e30f;
    ps.Play();
    // 1e30 per second over 0.02 s asks for about 2e28 particles, far past an int; the limit of 40
    // decides.
    ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 40) << "as many as it holds";
    ps.Clear();
    ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 40) << "and again the next frame, no debt carried";

    Object& o = world.CreateObject("blinker");
    o.AddComponent<SpriteRenderer>();  // what the animator colours
    auto& anim = o.AddComponent<FrameAnimator>();
    anim.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    anim.fps = 1e30f;
    anim.loop = false;
    anim.Play();
    anim.Advance(1.f);
    // Played once, the huge frame number ends on the last index.
    EXPECT_EQ(anim.frame(), 1);
    EXPECT_FALSE(anim.isPlaying());
    anim.loop = true;
    anim.Play();
    anim.Advance(1.f);
    // At this size a float cannot resolve single frames, so either index is acceptable and just
    // the range is checked.
    EXPECT_GE(anim.frame(), 0);
    EXPECT_LE(anim.frame(), 1);
    EXPECT_TRUE(anim.isPlaying());
}

}  // namespace
