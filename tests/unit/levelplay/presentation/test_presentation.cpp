#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "src/levelplay/presentation/Bubble.h"
#include "src/levelplay/presentation/PopIn.h"
#include "src/levelplay/presentation/Pulse.h"

namespace {

TEST(PopIn, GrowsFromASmallerSizeEachTimeItIsShownEvenWithTimeStopped) {
    engine::World world;
    engine::Object& picture = world.CreateObject("Picture");
    picture.SetLocalScale({2.f, 2.f});
    picture.SetActive(false);
    picture.AddComponent<PopIn>();
    world.time.timeScale = 0.f;  // a result may show while the game is slowed or stopped

    picture.SetActive(true);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1.2f);
    for (int i = 0; i < 6; ++i) world.Tick(0.05f);
    EXPECT_GT(picture.localScale().x, 1.2f);  // growing (it overshoots a little on the way)
    for (int i = 0; i < 4; ++i) world.Tick(0.05f);
    EXPECT_FLOAT_EQ(picture.localScale().x, 2.f);

    // Hidden mid-grow, it keeps its authored size and grows again when shown.
    picture.SetActive(false);
    picture.SetActive(true);
    world.Tick(0.05f);
    picture.SetActive(false);
    EXPECT_FLOAT_EQ(picture.localScale().x, 2.f);
    picture.SetActive(true);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1.2f);
}

TEST(Pulse, BreathesWithinItsAmountAndLeavesTheAuthoredSizeWhenHidden) {
    engine::World world;
    engine::Object& art = world.CreateObject("Art");
    art.SetLocalScale({2.f, 2.f});
    art.SetActive(false);  // fields are set before it wakes, as a scene file does
    auto& pulse = art.AddComponent<Pulse>();
    pulse.amount = 0.1f;
    pulse.period = 1.f;
    art.SetActive(true);
    float top = 0.f;
    for (int i = 0; i < 50; ++i) {  // one breath
        world.Tick(0.02f);
        top = std::max(top, art.localScale().x);
    }
    EXPECT_NEAR(top, 2.2f, 0.01f);
    EXPECT_NEAR(art.localScale().x, 2.f, 0.01f);
    world.Tick(0.25f);
    art.SetActive(false);
    EXPECT_FLOAT_EQ(art.localScale().x, 2.f);
}

TEST(Bubble, ShakesAroundItsSizeInEveryLoopAndStopsWhenHidden) {
    engine::World world;
    engine::Object& obj = world.CreateObject("Bubble");
    obj.SetLocalScale({2.f, 2.f});
    auto& bubble = obj.AddComponent<Bubble>();
    // Largest distance from the authored size over `seconds`.
    auto widest = [&](float seconds) {
        float top = 0.f;
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            world.Tick(0.02f);
            top = std::max(top, engine::Vec2::Distance(obj.localScale(), {2.f, 2.f}));
        }
        return top;
    };
    EXPECT_FLOAT_EQ(widest(0.5f), 0.f);  // still until asked
    bubble.StartShake();
    const float first = widest(Bubble::SHAKE_DURATION);
    EXPECT_GT(first, 0.03f);
    EXPECT_LE(first, Bubble::SHAKE_STRENGTH + 1e-4f);
    EXPECT_GT(widest(Bubble::SHAKE_DURATION), 0.03f);  // the next loop shakes too

    obj.SetActive(false);
    EXPECT_EQ(obj.localScale(), engine::Vec2(2.f, 2.f));
    obj.SetActive(true);
    EXPECT_FLOAT_EQ(widest(1.f), 0.f);  // hiding stopped it for good
    bubble.StartShake();
    EXPECT_GT(widest(1.f), 0.03f);
}

}  // namespace
