// The win celebration on the shipped game: a level won along its hint path shows it over the
// view when the result box opens (a second after the win), and the restart in place hides it
// again.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "src/devtools/LevelCommands.h"
#include "src/levels/GamePlayManager.h"
#include "tests/scenes/test_shipped_run.h"

TEST(FlowCelebration, AWinShowsItAndTheRestartHidesIt) {
    ShippedRun run;
    engine::World& world = run.rt->world();
    std::ostringstream out, errs;
    ASSERT_EQ(LevelCommands::Autoplay(*run.rt, "Normal:1-1", out, errs), 0) << out.str();
    for (int i = 0; i < 90; ++i) run.rt->StepHeadless();
    engine::Object* fx = world.FindById("winParticles");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_GT(fx->GetComponent<engine::ParticleSystem>()->particleCount(), 0);

    ASSERT_NE(GamePlayManager::Instance, nullptr);
    GamePlayManager::Instance->ResetSceneGame();
    for (int i = 0; i < 30; ++i) run.rt->StepHeadless();
    EXPECT_FALSE(fx->activeInHierarchy());
}
