#include "src/devtools/LevelTranscript.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "src/common/GameEvents.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/PrepareLevels.h"

engine::Connection ConnectLevelTranscript(engine::World& world) {
    return world.scenes().sceneLoaded.Connect([](const std::string& scene) {
        nlohmann::json fields = {{"scene", scene}};
        const PrepareLevels& levels = PrepareLevels::Instance();
        if (const DataCollectScene* flow = DataCollectScene::Instance; flow && flow->isLevelFile) {
            // A level file: played in the mode it was given, at no place in the catalogue.
            fields["mode"] = GameModeName(flow->gameMode);
            fields["levelFile"] = true;
        } else if (levels.IsLevelScene(scene)) {
            // The mode being played when it lists the scene, else the first list that does.
            GameMode mode = levels.CheckGameMode(scene);
            if (auto* flow = DataCollectScene::Instance;
                flow && levels.Lists(flow->gameMode, scene))
                mode = flow->gameMode;
            fields["mode"] = GameModeName(mode);
            fields["level"] = levels.GetLevelBySceneName(scene, mode);
        }
        GameEvents::Emit("scene_loaded", std::move(fields));
    });
}
