#include "src/devtools/LevelSession.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelCatalogueCheck.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levels/PrepareLevels.h"

namespace LevelSession {

namespace {

bool BuildFromFile(engine::Runtime& runtime, const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    engine::World& world = runtime.world();
    world.FlushDestroyed();
    engine::LoadResult r = runtime.loader().Build(world, doc, file, /*activate=*/false);
    if (!r.ok()) {
        error = r.errors.front();
        for (std::size_t i = 1; i < r.errors.size(); ++i) error += "\n" + r.errors[i];
        return false;
    }
    world.DestroySceneObjects(r.roots);
    for (engine::Object* root : r.roots) world.Activate(*root);
    return true;
}

}  // namespace

bool SceneNameOf(const std::string& spec, std::string& scene, std::string& error) {
    auto ref = ResolveLevelArg(spec, PrepareLevels::Instance(), error);
    if (!ref) return false;
    scene = ref->scene;
    return true;
}

bool Open(engine::Runtime& runtime, const std::string& scene, const std::string& file,
          std::string& error) {
    engine::World& world = runtime.world();
    if (!file.empty()) {
        if (!BuildFromFile(runtime, file, error)) return false;
    } else if (!world.scenes().SceneExists(scene)) {
        error = "no level scene '" + scene + "' (scenes/" + scene + ".json)";
        return false;
    } else if (!world.scenes().LoadSceneNow(scene)) {
        const auto& errs = world.scenes().lastErrors();
        error = errs.empty() ? "scene '" + scene + "' not loaded" : errs.front();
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

std::vector<engine::Vec2> HintPath(engine::World& world) {
    std::vector<engine::Vec2> out;
    for (auto& o : world.objects())
        if (!o->IsDestroyed() && o->name() == "HintLine") {
            for (engine::Object* c : o->children()) out.push_back(c->position2D());
            break;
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
