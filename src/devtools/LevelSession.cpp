#include "src/devtools/LevelSession.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelCatalogueCheck.h"
#include "src/levelplay/HintPause.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/PersistentObjects.h"
#include "src/levels/PrepareLevels.h"

namespace LevelSession {

bool SceneNameOf(const std::string& spec, std::string& scene, std::string& error) {
    auto ref = ResolveLevelArg(spec, PrepareLevels::Instance(), error);
    if (!ref) return false;
    scene = ref->scene;
    return true;
}

namespace {

/// The name a scene file loads as: its "name" field, else the file name without ".json".
std::string FileSceneName(const std::string& file) {
    std::string error;
    if (auto doc = engine::Resources::ReadJsonFile(file, error); doc && doc->is_object())
        if (auto n = doc->find("name"); n != doc->end() && n->is_string() && !n->empty())
            return n->get<std::string>();
    return std::filesystem::path(file).stem().string();
}

}  // namespace

GameMode ModeOfLevelFile(const std::string& sceneName) {
    const PrepareLevels& levels = PrepareLevels::Instance();
    if (levels.IsLevelScene(sceneName)) return levels.CheckGameMode(sceneName);
    // Not listed yet: its name says which mode it is written for ("LargeMap_07").
    if (auto mode = ParseGameMode(sceneName.substr(0, sceneName.find('_')))) return *mode;
    return GameMode::Normal;
}

bool Open(engine::Runtime& runtime, const std::string& scene, const std::string& file,
          std::string& error, std::optional<GameMode> fileMode) {
    engine::World& world = runtime.world();
    if (file.empty() && !world.scenes().SceneExists(scene)) {
        error = "no level scene '" + scene + "' (no " + scene + ".json below scenes/)";
        return false;
    }
    // A level file is played apart from the catalogue, by a flow told so before the scene
    // says it is loaded and its gameplay manager starts.
    if (!file.empty()) PersistentObjects::Ensure(world);
    DataCollectScene* flow = DataCollectScene::Instance;
    const bool wasFile = flow && flow->isLevelFile;
    const GameMode wasMode = flow ? flow->gameMode : GameMode::Normal;
    if (flow) {
        flow->isLevelFile = !file.empty();
        if (!file.empty())
            flow->gameMode = fileMode ? *fileMode : ModeOfLevelFile(FileSceneName(file));
    }
    const bool loaded =
        file.empty() ? world.scenes().LoadSceneNow(scene) : world.scenes().LoadSceneFile(file);
    if (!loaded) {
        if (flow) {  // the level being played stays, and so does the way it is played
            flow->isLevelFile = wasFile;
            flow->gameMode = wasMode;
        }
        error.clear();
        for (const std::string& e : world.scenes().lastErrors())
            error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    LevelController* controller = Controller(world);
    if (!controller) {
        error = (file.empty() ? scene : file) + ": the scene has no LevelController";
        return false;
    }
    world.RunPendingStarts();
    // The gameplay manager starts the level when the scene carries one; otherwise do what it
    // would: the bubble, then the level.
    if (!controller->IsInitialised()) {
        if (J_TestPointer::Instance) J_TestPointer::Instance->ResetBubble();
        controller->Init();
    }
    return true;
}

LevelController* Controller(engine::World& world) {
    return world.FindObjectOfType<LevelController>(true);
}

namespace {

const engine::Object* HintLine(engine::World& world) {
    for (auto& o : world.objects())
        if (!o->IsDestroyed() && o->name() == "HintLine") return o.get();
    return nullptr;
}

}  // namespace

std::vector<engine::Vec2> HintPath(engine::World& world) {
    std::vector<engine::Vec2> out;
    if (const engine::Object* line = HintLine(world))
        for (engine::Object* c : line->children()) out.push_back(c->position2D());
    return out;
}

std::vector<float> HintPauses(engine::World& world) {
    std::vector<float> out;
    if (const engine::Object* line = HintLine(world))
        for (engine::Object* c : line->children()) {
            const HintPause* p = c->GetComponent<HintPause>();
            out.push_back(p ? std::max(0.f, p->seconds) : 0.f);
        }
    return out;
}

bool Settled(engine::World& world) {
    LevelController* c = Controller(world);
    return c && c->IsLevelEnded() && !c->IsResultRoutineRunning();
}

int WrapCount() {
    return RopeManager::Instance ? static_cast<int>(RopeManager::Instance->warpPoint.size()) : 0;
}

}  // namespace LevelSession
