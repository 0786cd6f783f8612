#pragma once
// One mode's level list: the scene names in play order, a data asset
// ({"sceneName": ["Normal_01", ...]}) under "LevelSetting/".
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

class LevelSceneSetting {
  public:
    /// Scene names in play order; entry i is level i + 1.
    std::vector<std::string> sceneName;

    const std::vector<std::string>& GetScenes() const { return sceneName; }

    /// Reads the asset document. On a wrong shape returns false with `error` naming the field
    /// and leaves `out` empty.
    static bool FromJson(const nlohmann::json& doc, LevelSceneSetting& out, std::string& error);
    /// The asset at resource path `path` ("LevelSetting/N_LevelSceneSetting"). A missing or
    /// broken asset (or no resources) gives an empty list and sets `error`.
    static LevelSceneSetting Load(engine::Resources* resources, std::string_view path,
                                  std::string& error);
};
