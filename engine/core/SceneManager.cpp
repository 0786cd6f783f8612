/*
 * Builds the next scene asleep beside the current one and swaps them only when the build reports
 * no errors. LoadSceneNow and LoadSceneFile do this at once through Replace, while LoadScene and
 * LoadSceneAsync queue a request that World::Tick reaches through EndOfFrame. A loader must be set
 * first, and failures end up in lastErrors_.
 */
#include "engine/core/SceneManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

bool SceneManager::SceneExists(const std::string& name) const {
    return loader_ && loader_->resources().SceneNameExists(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    lastErrors_.clear();
    if (!loader_) {
        lastErrors_.push_back("no scene loader");
        return false;
    }
    // Queued destroys finish before the build: the swap frees the graveyard, and a component still
    // queued would be visited by a later flush after its memory was gone.
    world_.FlushDestroyed();
    // Build the new scene first without waking it, so a broken file leaves the old one.
    return Replace(name, loader_->LoadScene(world_, name, /*activate=*/false));
}

bool SceneManager::LoadSceneFile(const std::string& path) {
    lastErrors_.clear();
    const std::string stem = std::filesystem::path(path).stem().string();
    if (!loader_) {
        lastErrors_.push_back("no scene loader");
        return false;
    }
    world_.FlushDestroyed();
    std::string error;
    auto doc = Resources::ReadJsonFile(path, error);
    if (!doc) {
        LoadResult failed;
        failed.errors.push_back(error);
        // Goes through Replace so that an unreadable file is logged and signalled like a failed
        // build.
        return Replace(stem, failed);
    }
    // For "maps/cave.json", a "name" of "Deep" gives "Deep"; a missing, empty or non-string one
    // gives "cave".
    auto named = doc->is_object() ? doc->find("name") : doc->end();
    const std::string name =
        named != doc->end() && named->is_string() && !named->get<std::string>().empty()
            ? named->get<std::string>()
            : stem;
    return Replace(name, loader_->Build(world_, *doc, path, /*activate=*/false));
}

bool SceneManager::Replace(const std::string& name, const LoadResult& r) {
    if (!r.ok()) {
        lastErrors_ = r.errors;
        for (auto& e : r.errors) Log::Write("scene '" + name + "' not loaded: " + e);
        sceneLoadFailed.Emit(name, lastErrors_);
        return false;
    }
    // Old objects get OnDestroy while active_ still holds the old name; the new ones wake under
    // the new name.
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
    if (loader_) {
        const std::string file = loader_->resources().ScenePath(name, err);
        if (!file.empty()) (void)loader_->resources().LoadJson(file, err);
    }
    op->progress = 0.9f;
    pending_.push_back(op);
    return op;
}

void SceneManager::EndOfFrame() {
    while (!pending_.empty()) {
        auto op = pending_.front();
        if (!op->allowSceneActivation) return;  // held: later loads wait behind it
        // Removed before loading, because an Awake in the new scene may append another request,
        // which this same loop then handles.
        pending_.erase(pending_.begin());
        bool ok = LoadSceneNow(op->scene);
        op->failed = !ok;
        op->progress = 1.f;
        op->isDone = true;
    }
}

}  // namespace engine
