// The outline pulse, the win celebration and the warning text on bare objects, with the world's
// clock advanced by hand.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "src/common/ports/IWinCelebration.h"
#include "src/levelplay/presentation/OutlinerController.h"
#include "src/levelplay/presentation/ParticleManager.h"
#include "src/levelplay/presentation/UITextPlay.h"

namespace {

// Seconds of world time per tick. The checks below that fall close to a change, such as 0.95 s and
// 1.05 s, rely on steps this fine.
constexpr float kStep = 0.01f;

// Adding 0.5 rounds to the nearest whole number of ticks. Without it, a quotient that lands just
// under 70 for 0.7 s would be cut to 69.
void RunFor(engine::World& w, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) w.Tick(kStep);
}

float Width(engine::SpriteRenderer& r) {
    return r.material.GetFloat("_OutlineWidth");
}

// The checks follow one clock: halfway at 0.5 s, widest at 1 s, thinnest at 2.03 s and widest
// again at 3.06 s.
TEST(OutlinerController, AFadeRateOfZeroPulsesWithOneSecondHalves) {
    engine::World world;
    engine::Object& o = world.CreateObject("Loot");
    // The object is inactive while it is put together, so the controller first wakes with the
    // fields set here and not with its defaults. The other tests do the same.
    o.SetActive(false);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    auto& outline = o.AddComponent<OutlinerController>();
    outline.fadeRate = 0.f;
    o.SetActive(true);
    // The zero is replaced during activation, before a single tick has run.
    EXPECT_FLOAT_EQ(outline.fadeRate, 1.f);
    EXPECT_FLOAT_EQ(Width(r), OutlinerController::MIN);
    RunFor(world, 0.5f);
    EXPECT_GT(Width(r), OutlinerController::MIN);
    EXPECT_LT(Width(r), OutlinerController::MAX);
    RunFor(world, 0.5f);
    EXPECT_NEAR(Width(r), OutlinerController::MAX, 1e-4f);  // widest after one second
    // One second for the way back, and 0.03 s to cover the pause at the turn.
    RunFor(world, 1.03f);
    EXPECT_NEAR(Width(r), OutlinerController::MIN, 1e-4f);  // thinnest after the pause and 1 s
    RunFor(world, 1.03f);
    EXPECT_NEAR(Width(r), OutlinerController::MAX, 2e-4f);  // and again
}

TEST(OutlinerController, ReEnablingRestartsFromTheThinnestWidthWithItsColour) {
    engine::World world;
    engine::Object& o = world.CreateObject("Switch");
    o.SetActive(false);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    auto& outline = o.AddComponent<OutlinerController>();
    outline.isModColor = true;
    outline.colorLine = {1.f, 0.8f, 0.f, 1.f};
    o.SetActive(true);
    RunFor(world, 0.7f);
    // Makes sure the pulse is well on its way; otherwise the check for the thinnest width after
    // re-enabling would prove nothing.
    ASSERT_GT(Width(r), 0.02f);
    o.SetActive(false);
    RunFor(world, 0.3f);
    o.SetActive(true);
    // No tick has run since the object was shown, so activation itself must have reset the width.
    EXPECT_FLOAT_EQ(Width(r), OutlinerController::MIN);
    EXPECT_EQ(r.material.GetColor("_OutlineColor"), outline.colorLine);
}

TEST(OutlinerController, WithoutAutoPlayItWaitsToBeAsked) {
    engine::World world;
    engine::Object& o = world.CreateObject("Loot");
    o.SetActive(false);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<OutlinerController>().isAutoPlay = false;
    o.SetActive(true);
    RunFor(world, 0.5f);
    // Half a second of ticks has left the width at 0, so the later growth can only come from
    // PlayOutline.
    EXPECT_FLOAT_EQ(Width(r), 0.f);
    o.GetComponent<OutlinerController>()->PlayOutline();
    RunFor(world, 0.5f);
    EXPECT_GT(Width(r), OutlinerController::MIN);
}

TEST(ParticleManager, TheWinShowsTheEffectAtTheTopOfTheViewAndTheResetHidesIt) {
    engine::World world;
    engine::Object& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.SetPosition(engine::Vec2{0.f, 2.f});
    cam.AddComponent<engine::Camera>().orthographicSize = 21.4f;  // twice the reference
    engine::Object& holder = world.CreateObject("DDOL");
    engine::Object& fx = world.CreateObject("WinParticles", &holder);
    // Hidden from the start, so that only Win can be what shows it.
    fx.SetActive(false);
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.speed = {2.f, 4.f};
    // The holder sleeps until particleWin is set; the port is asked for only after it has been
    // activated.
    holder.SetActive(false);
    holder.AddComponent<ParticleManager>().particleWin = &ps;
    holder.SetActive(true);

    world.ports().Get<IWinCelebration>().Win();
    EXPECT_TRUE(fx.activeInHierarchy());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    // The orthographic size is half the view's height, so the top edge is at 2 + 21.4 = 23.4. The
    // factor 1.02 puts the effect slightly above it, at about 23.83.
    EXPECT_NEAR(fx.position2D().y, 2.f + 21.4f * 1.02f, 1e-3f);
    EXPECT_FLOAT_EQ(ps.speed.y, 8.f);            // the view is twice as big: so is the effect
    // The upper speed goes from 4 to 8 on the first win; scaling the already scaled value would
    // give 16.
    world.ports().Get<IWinCelebration>().Win();  // a second win does not compound the scale
    EXPECT_FLOAT_EQ(ps.speed.y, 8.f);

    world.ports().Get<IWinCelebration>().ResetParticle();
    EXPECT_FALSE(fx.activeInHierarchy());
    EXPECT_EQ(ps.particleCount(), 0);
}

// Three messages share 3 s, so they change at about 1 s and 2 s and end at 3 s. The checks fall at
// 0.95, 1.05, 2.05 and 3.05 s, just beside those moments.
TEST(UITextPlay, PlaysEachMessageForItsShareOfTheTimeAndIgnoresAPlayWhilePlaying) {
    engine::World world;
    engine::Object& o = world.CreateObject("Warning");
    o.SetActive(false);
    auto& text = o.AddComponent<engine::TextRenderer>();
    auto& play = o.AddComponent<UITextPlay>();
    play.messages = {"3", "2", "1"};
    o.SetActive(true);
    play.PlayText(3.f);
    EXPECT_EQ(text.text, "3");
    RunFor(world, 0.95f);
    // Had this call restarted the play, a message would last 10 s and "3" would still show at 1.05
    // s, where "2" is expected.
    play.PlayText(30.f);  // ignored: the first play goes on
    EXPECT_EQ(text.text, "3");
    RunFor(world, 0.1f);
    EXPECT_EQ(text.text, "2");
    RunFor(world, 1.0f);
    EXPECT_EQ(text.text, "1");
    RunFor(world, 1.0f);
    EXPECT_FALSE(play.IsPlaying());
    // The argument says whether to disable, so true switches the renderer off and false brings it
    // back.
    play.DisableText(true);
    EXPECT_FALSE(text.enabled());
    play.DisableText(false);
    EXPECT_TRUE(text.enabled());
}

}  // namespace
