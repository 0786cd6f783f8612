#include "src/levels/ScreenStateKeeper.h"

#include "src/levels/DataCollectScene.h"

void ScreenStateKeeper::WinPanel() {
    _state = GameSceneState::OnResult;
    if (DataCollectScene::Instance) DataCollectScene::Instance->SaveLevelProgress();
}
