#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

bool SceneManager::SceneExists(const std::string& name) const {
    return loader_ && loader_->resources().Exists("scenes/" + name + ".json");
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    lastErrors_.clear();
    if (!loader_) {
        lastErrors_.push_back("no scene loader");
        return false;
    }
    world_.FlushDestroyed();
    // Build the new scene first without waking it, so a broken file leaves the old one.
    LoadResult r = loader_->LoadScene(world_, name, /*activate=*/false);
    if (!r.ok()) {
        lastErrors_ = r.errors;
        for (auto& e : r.errors) Log::Write("scene '" + name + "' not loaded: " + e);
        sceneLoadFailed.Emit(name, lastErrors_);
        return false;
    }
    world_.DestroySceneObjects(r.roots);
    active_ = name;
    for (Object* root : r.roots) world_.Activate(*root);
    sceneLoaded.Emit(name);
    return true;
}

void SceneManager::LoadScene(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene = name;
    op->progress = 0.9f;
    pending_.push_back(op);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene = name;
    std::string err;
    // Parsing up front warms the cache; the switch itself waits for the frame end.
    if (loader_) (void)loader_->resources().LoadJson("scenes/" + name + ".json", err);
    op->progress = 0.9f;
    pending_.push_back(op);
    return op;
}

void SceneManager::EndOfFrame() {
    while (!pending_.empty()) {
        auto op = pending_.front();
        if (!op->allowSceneActivation) return;  // held: later loads wait behind it
        pending_.erase(pending_.begin());
        bool ok = LoadSceneNow(op->scene);
        op->failed = !ok;
        op->progress = 1.f;
        op->isDone = true;
    }
}

}  // namespace engine
