#include "src/levels/PrepareLevels.h"

#include <algorithm>

#include "src/common/JDebug.h"
#include "src/levels/GameResources.h"

PrepareLevels::PrepareLevels() : PrepareLevels(GameResources::Current()) {}

PrepareLevels::PrepareLevels(engine::Resources* resources) {
    Load(resources);
}

void PrepareLevels::Load(engine::Resources* resources) {
    _loadErrors.clear();
    auto read = [&](std::string_view path) {
        std::string err;
        LevelSceneSetting s = LevelSceneSetting::Load(resources, path, err);
        if (!err.empty()) {
            // A list that cannot be read counts as a mode without levels.
            JDebug::SetErrorMessage("Level list not loaded: " + err);
            _loadErrors.push_back(err);
        }
        return s;
    };
    n_level = read(NORMAL_PATH);
    h_level = read(HARD_PATH);
    e_level = read(EXPERT_PATH);
    l_level = read(LARGE_MAP_PATH);
    _normalLevels = GetSceneLevelsOrder(GameMode::Normal);
    _hardLevels = GetSceneLevelsOrder(GameMode::Hard);
    _expertLevels = GetSceneLevelsOrder(GameMode::Expert);
    _largeMapLevels = GetSceneLevelsOrder(GameMode::LargeMap);
}

const LevelSceneSetting& PrepareLevels::Setting(GameMode mode) const {
    switch (mode) {
        case GameMode::Hard:
            return h_level;
        case GameMode::Expert:
            return e_level;
        case GameMode::LargeMap:
            return l_level;
        default:
            return n_level;
    }
}

const std::vector<std::string>& PrepareLevels::GetLevels(GameMode mode) const {
    return Setting(mode).GetScenes();
}

std::map<int, std::string> PrepareLevels::GetSceneLevelsOrder(GameMode mode) const {
    std::map<int, std::string> order;
    const auto& scenes = GetLevels(mode);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        order.emplace(static_cast<int>(i) + 1, scenes[i]);
    return order;
}

std::vector<int> PrepareLevels::GetLevelsNum(GameMode mode) const {
    std::vector<int> nums;
    for (const auto& [level, scene] : SelectLevelsMode(mode)) nums.push_back(level);
    return nums;
}

const std::map<int, std::string>& PrepareLevels::SelectLevelsMode(GameMode mode) const {
    switch (mode) {
        case GameMode::Hard:
            return _hardLevels;
        case GameMode::Expert:
            return _expertLevels;
        case GameMode::LargeMap:
            return _largeMapLevels;
        default:
            return _normalLevels;
    }
}

bool PrepareLevels::IsFindScene(int level, GameMode mode, std::string& sceneName) const {
    const auto& levels = SelectLevelsMode(mode);
    if (auto it = levels.find(level); it != levels.end()) {
        sceneName = it->second;
        return true;
    }
    // An empty list has no level 1 to fall back on; callers see an empty name.
    sceneName = levels.empty() ? std::string() : levels.begin()->second;
    return false;
}

int PrepareLevels::GetLevelBySceneName(std::string_view sceneName, GameMode mode) const {
    const auto& levels = SelectLevelsMode(mode);
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->second == sceneName) return it->first;
    return 1;
}

bool PrepareLevels::Lists(GameMode mode, std::string_view sceneName) const {
    const auto& scenes = GetLevels(mode);
    return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

GameMode PrepareLevels::CheckGameMode(std::string_view sceneName) const {
    for (GameMode m : kPlayableModes)
        if (Lists(m, sceneName)) return m;
    return GameMode::Normal;
}

bool PrepareLevels::IsLevelScene(std::string_view sceneName) const {
    return std::any_of(kPlayableModes.begin(), kPlayableModes.end(),
                       [&](GameMode m) { return Lists(m, sceneName); });
}
