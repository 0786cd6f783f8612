#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "src/levelplay/PopIn.h"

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

}  // namespace
