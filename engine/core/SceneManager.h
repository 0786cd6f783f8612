#pragma once
// Scene switching by name (a scene file's name without ".json", at any depth below "scenes/").
// A switch replaces every non-persistent object at the end of the frame. An asynchronous load
// can hold the switch back until allowed. A scene that fails to load leaves the current one in
// place and reports why.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class SceneLoader;
class World;
struct LoadResult;

enum class LoadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

struct AsyncSceneLoad {
    std::string scene;
    /// While false the loaded scene waits at progress 0.9.
    bool allowSceneActivation = true;
    float progress = 0.f;
    bool isDone = false;
    bool failed = false;
};

class SceneManager {
  public:
    explicit SceneManager(World& world);
    void SetLoader(SceneLoader* loader) { loader_ = loader; }
    SceneLoader* loader() const { return loader_; }
    const std::string& activeScene() const { return active_; }

    /// Replaces the current scene now; false (current scene kept) with lastErrors() set.
    bool LoadSceneNow(const std::string& name);
    /// Replaces the current scene now with the scene file at `path` (anywhere on disk, for a
    /// level being authored). The scene's name, for activeScene() and sceneLoaded, is the
    /// file's "name" field, else the file name without ".json". False (current scene kept)
    /// with lastErrors() set.
    bool LoadSceneFile(const std::string& path);
    /// Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    /// Starts loading; the switch happens at a frame end once allowSceneActivation is true.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    /// Priority given to background loading (kept for callers that set it; loading is quick).
    LoadPriority backgroundLoadingPriority = LoadPriority::Normal;
    /// A file below "scenes/" has the scene name `name` (a name that two files have still fails
    /// to load, saying so).
    bool SceneExists(const std::string& name) const;

    /// After a scene has replaced the previous one and its objects are awake.
    Signal<const std::string&> sceneLoaded;
    /// A scene could not be loaded; the messages name the file, object and field.
    Signal<const std::string&, const std::vector<std::string>&> sceneLoadFailed;
    const std::vector<std::string>& lastErrors() const { return lastErrors_; }

    /// Called by the World at the end of each frame.
    void EndOfFrame();

  private:
    /// Puts the built (not yet woken) scene `r` named `name` in place of the current one.
    bool Replace(const std::string& name, const LoadResult& r);

    World& world_;
    SceneLoader* loader_ = nullptr;
    std::string active_;
    std::vector<std::string> lastErrors_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> pending_;
};

}  // namespace engine
