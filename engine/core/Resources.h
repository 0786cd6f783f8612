#pragma once
// Assets by path under the assets folder: scenes ("scenes/<name>.json"), prefabs
// ("prefabs/<name>.json"), data assets loaded by path ("resources/<path>.json": "DDOL",
// "LevelSetting/N_LevelSceneSetting", ...). Parsed JSON is cached.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    explicit Resources(std::string assetsRoot);
    const std::string& root() const { return root_; }
    /// Parsed JSON of a file below the root, or nullopt with `error` set. Paths that leave the
    /// root (absolute, "..") are refused.
    std::optional<nlohmann::json> LoadJson(const std::string& relPath, std::string& error);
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
    void ClearCache() { cache_.clear(); }

    /// The assets folder next to the executable or in the source tree.
    static std::string FindAssetsRoot(const char* argv0);

private:
    std::string root_;
    std::map<std::string, nlohmann::json> cache_;
};

}  // namespace engine
