/*
 * Keeps each mode's scenes twice, as a list and as a map from level number to scene name, and
 * answers lookups in both directions. Load fills both for each row of ModeTable, and the queries
 * pick their entry through ModeTable::Index, which sends None and unknown values to Normal.
 */
#include "src/levels/PrepareLevels.h"

#include <algorithm>

#include "src/common/GameResources.h"
#include "src/common/JDebug.h"

PrepareLevels::PrepareLevels() : PrepareLevels(GameResources::Current()) {}

PrepareLevels::PrepareLevels(engine::Resources* resources) {
    Load(resources);
}

void PrepareLevels::Load(engine::Resources* resources) {
    loadErrors_.clear();
    auto read = [&](std::string_view path) {
        // Fresh for each list: a successful load leaves it untouched, so a shared string would
        // report an earlier failure again.
        std::string err;
        LevelSceneSetting s = LevelSceneSetting::Load(resources, path, err);
        if (!err.empty()) {
            // A list that cannot be read counts as a mode without levels.
            JDebug::SetErrorMessage("Level list not loaded: " + err);
            loadErrors_.push_back(err);
        }
        return s;
    };
    for (const ModeRow& row : ModeTable::Rows()) {
        // The list must be stored first, since GetSceneLevelsOrder on the next line builds the map
        // from it.
        settings_[ModeTable::Index(row.mode)] = read(row.listPath);
        levels_[ModeTable::Index(row.mode)] = GetSceneLevelsOrder(row.mode);
    }
}

const std::vector<std::string>& PrepareLevels::GetLevels(GameMode mode) const {
    return settings_[ModeTable::Index(mode)].GetScenes();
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
    return levels_[ModeTable::Index(mode)];
}

bool PrepareLevels::IsFindScene(int level, GameMode mode, std::string& sceneName) const {
    const auto& levels = SelectLevelsMode(mode);
    // In a mode with three levels, level 2 gives its own scene and true; levels 0 and 4 give level
    // 1's scene and false.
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
    // Walks from the highest level down, so a scene listed as levels 3 and 7 gives 7. A result of
    // 1 can also mean not found; Lists tells the two apart.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->second == sceneName) return it->first;
    return 1;
}

bool PrepareLevels::Lists(GameMode mode, std::string_view sceneName) const {
    const auto& scenes = GetLevels(mode);
    return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

GameMode PrepareLevels::CheckGameMode(std::string_view sceneName) const {
    // A scene listed under both Normal and Hard counts as Normal. Normal is also the answer for an
    // unlisted scene, so ask IsLevelScene when that matters.
    for (const ModeRow& row : ModeTable::Rows())
        if (Lists(row.mode, sceneName)) return row.mode;
    return GameMode::Normal;
}

bool PrepareLevels::IsLevelScene(std::string_view sceneName) const {
    const auto rows = ModeTable::Rows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const ModeRow& row) { return Lists(row.mode, sceneName); });
}
