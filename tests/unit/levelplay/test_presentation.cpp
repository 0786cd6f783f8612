#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "src/levelplay/PopIn.h"
#include "src/levelplay/Pulse.h"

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

}  // namespace
