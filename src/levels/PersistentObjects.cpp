/*
 * Checks a world for the long-lived objects and makes the missing ones from their templates.
 * Ensure tests for each in turn and passes a gap to Make, which instantiates through the world's
 * scene loader and marks the result to survive scene loads.
 */
#include "src/levels/PersistentObjects.h"

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "src/common/JDebug.h"
#include "src/levels/DataCollectScene.h"

namespace {

bool Make(engine::World& world, std::string_view resource) {
    engine::SceneLoader* loader = world.scenes().loader();
    std::vector<std::string> errors;
    engine::Object* o =
        loader ? loader->Instantiate(world, std::string(resource), nullptr, errors) : nullptr;
    if (!o) {
        std::string why = loader ? "" : "no scene loader";
        // Joins the loader's messages into one log line: two errors "a" and "b" read "a; b".
        for (auto& e : errors) why += (why.empty() ? "" : "; ") + e;
        JDebug::SetErrorMessage("Cannot make '" + std::string(resource) + "': " + why);
        return false;
    }
    world.DontDestroyOnLoad(*o);
    return true;
}

}  // namespace

bool PersistentObjects::HasHolder(const engine::World& world) {
    // The instance pointer is shared by the whole process, so a holder of another world, or one
    // already destroyed, does not count.
    return DataCollectScene::Instance && &DataCollectScene::Instance->world() == &world &&
           !DataCollectScene::Instance->destroyed();
}

bool PersistentObjects::HasSoundControl(const engine::World& world) {
    engine::Object* o = world.FindByName(std::string(kSoundResource));
    // The name alone is not enough: an object of that name that is not persistent would go away
    // with its scene.
    return o && o->persistent();
}

bool PersistentObjects::HasScreen(const engine::World& world) {
    engine::Object* o = world.FindByName(std::string(kScreenName));
    return o && o->persistent();
}

bool PersistentObjects::Ensure(engine::World& world) {
    bool madeHolder = false;
    if (!HasHolder(world)) {
        JDebug::SetMessage("Instantiate DontDesOnLoad");
        madeHolder = Make(world, kHolderResource);
    }
    if (!HasSoundControl(world)) {
        JDebug::SetMessage("Instantiate SoundControl");
        Make(world, kSoundResource);
    }
    if (!HasScreen(world)) {
        engine::SceneLoader* loader = world.scenes().loader();
        // Looks for the file first, so that assets without a canvas give a plain message instead
        // of the error Make would log.
        if (loader && loader->resources().Exists(std::string(kScreenFile)))
            Make(world, kScreenFile);
        else
            JDebug::SetMessage("No " + std::string(kScreenFile) + ": playing without screens");
    }
    return madeHolder;
}
