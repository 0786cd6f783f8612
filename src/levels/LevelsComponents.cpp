/*
 * Registers the component types of the level flow, one template call per type, so that the engine
 * can create them from scene and prefab files.
 */
#include "src/levels/LevelsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GamePlayManager.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/SetCameraMatchScreen.h"

void RegisterLevelsComponents(engine::ComponentRegistry& registry) {
    registry.Register<DataCollectScene>();
    registry.Register<GamePlayManager>();
    registry.Register<SetCameraMatchScreen>();
    registry.Register<ModeUnlockManager>();
}
