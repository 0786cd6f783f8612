/*
 * Carries a win through the current level scene: state first, then saved progress, then the
 * celebration.
 */
#include "src/levels/ScreenStateKeeper.h"

#include "engine/core/World.h"
#include "src/common/ports/IWinCelebration.h"
#include "src/levels/DataCollectScene.h"

void ScreenStateKeeper::WinPanel(const std::vector<const engine::Object*>&) {
    state_ = GameSceneState::OnResult;
    if (!DataCollectScene::Instance) return;
    DataCollectScene::Instance->SaveLevelProgress();
    DataCollectScene::Instance->world().ports().Get<IWinCelebration>().Win();
}

// With no level scene there is no world to ask for the port, so nothing happens.
void ScreenStateKeeper::ResetPanel() {
    if (DataCollectScene::Instance)
        DataCollectScene::Instance->world().ports().Get<IWinCelebration>().ResetParticle();
}
