#pragma once
// Assets under the assets folder: scenes by name, found at any depth below "scenes/"
// ("Normal_01" -> "scenes/levels/normal/Normal_01.json"), prefabs by path below "prefabs/"
// ("room/wall" -> "prefabs/room/wall.json"), data assets by path below "resources/" ("DDOL",
// "LevelSetting/N_LevelSceneSetting", ...). Parsed JSON is cached.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
  public:
    explicit Resources(std::string assetsRoot);
    const std::string& root() const { return root_; }
    /// Parsed JSON of a file below the root, or nullopt with `error` set (see JsonText.h for
    /// what is refused and how it is told). Paths that leave the root (absolute, "..") are
    /// refused.
    std::optional<nlohmann::json> LoadJson(const std::string& relPath, std::string& error);
    /// As LoadJson, without copying: the cached document, shared (it stays valid after
    /// ClearCache); null with `error` set.
    std::shared_ptr<const nlohmann::json> Document(const std::string& relPath, std::string& error);
    /// A data asset by resource path ("VersionSetting" -> resources/VersionSetting.json).
    std::optional<nlohmann::json> LoadResource(const std::string& path, std::string& error) {
        return LoadJson("resources/" + path + ".json", error);
    }
    /// Parsed JSON of a file anywhere on disk (`path` as given, not cached; comments allowed),
    /// or nullopt with `error` naming the file.
    static std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);
    bool Exists(const std::string& relPath) const;
    /// Full path of a file below the root ("" when refused).
    std::string FullPath(const std::string& relPath) const;
    /// Forgets parsed files and where the scenes are (after files changed on disk).
    void ClearCache() {
        cache_.clear();
        scenes_.clear();
    }
    /// Forgets the parsed copy of one file (rewritten on disk since).
    void Forget(const std::string& relPath) { cache_.erase(relPath); }

    /// The file of the scene `name` (its file name without ".json", at any depth below
    /// "scenes/"), as a path below the root. "" with `error` set when no file has that name, or
    /// when several do: a scene is loaded by its name, so the name must tell which file.
    std::string ScenePath(const std::string& name, std::string& error);
    /// Whether at least one file below "scenes/" has the scene name `name`.
    bool SceneNameExists(const std::string& name);
    /// Every scene name below "scenes/" with its files (paths below the root, sorted); a name
    /// with more than one file is a clash. Read from disk on each call.
    std::map<std::string, std::vector<std::string>> SceneFiles();

    /// The assets folder next to the executable or in the source tree.
    static std::string FindAssetsRoot(const char* argv0);

  private:
    /// The files of `name`, looking on disk again when it is not known (a scene written since).
    const std::vector<std::string>* FindScene(const std::string& name);

    std::string root_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
    std::map<std::string, std::vector<std::string>> scenes_;
};

}  // namespace engine
