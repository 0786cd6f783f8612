#include "src/devtools/LevelSession.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelCatalogueCheck.h"
#include "src/levelplay/HintPause.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levels/PrepareLevels.h"

namespace LevelSession {

bool SceneNameOf(const std::string& spec, std::string& scene, std::string& error) {
    auto ref = ResolveLevelArg(spec, PrepareLevels::Instance(), error);
    if (!ref) return false;
    scene = ref->scene;
    return true;
}

bool Open(engine::Runtime& runtime, const std::string& scene, const std::string& file,
          std::string& error) {
    engine::World& world = runtime.world();
    if (file.empty() && !world.scenes().SceneExists(scene)) {
        error = "no level scene '" + scene + "' (no " + scene + ".json below scenes/)";
        return false;
    }
    const bool loaded =
        file.empty() ? world.scenes().LoadSceneNow(scene) : world.scenes().LoadSceneFile(file);
    if (!loaded) {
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
