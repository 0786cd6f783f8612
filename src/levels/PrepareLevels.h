#pragma once
// The level catalogue: which scene is level n of a mode, and back. Levels are numbered from 1
// in the order of each mode's list. Built once from the four list assets.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/common/Singletons.h"
#include "src/levels/GameMode.h"
#include "src/levels/LevelSceneSetting.h"

namespace engine {
class Resources;
}

class PrepareLevels : public SingletonGeneric<PrepareLevels> {
public:
    static constexpr std::string_view NORMAL_PATH = "LevelSetting/N_LevelSceneSetting";
    static constexpr std::string_view HARD_PATH = "LevelSetting/H_LevelSceneSetting";
    static constexpr std::string_view EXPERT_PATH = "LevelSetting/E_LevelSceneSetting";
    static constexpr std::string_view LARGE_MAP_PATH = "LevelSetting/L_LevelSceneSetting";

    /// A catalogue read from `resources` (null: every list empty). Instance() uses the
    /// current GameResources.
    explicit PrepareLevels(engine::Resources* resources);

    /// Reads the four lists again from `resources` (after the assets folder changed).
    void Load(engine::Resources* resources);
    /// Why a list could not be read at the last load (empty when all four were read).
    const std::vector<std::string>& loadErrors() const { return _loadErrors; }

    /// The scene names of the mode's list; Normal's for None and any other value.
    const std::vector<std::string>& GetLevels(GameMode mode) const;
    /// {1: list[0], 2: list[1], ...} of the mode's list.
    std::map<int, std::string> GetSceneLevelsOrder(GameMode mode) const;
    /// 1 ... n for a mode with n scenes.
    std::vector<int> GetLevelsNum(GameMode mode) const;
    /// Level number -> scene name of the mode (Normal's for other values).
    const std::map<int, std::string>& SelectLevelsMode(GameMode mode) const;
    /// True with the scene of `level`; otherwise false with level 1's scene (empty when the
    /// mode has no levels).
    bool IsFindScene(int level, GameMode mode, std::string& sceneName) const;
    /// The highest level number of the mode whose scene is `sceneName`; 1 when none is.
    int GetLevelBySceneName(std::string_view sceneName, GameMode mode) const;
    /// The first mode (Normal, Hard, Expert, Large Map) that lists `sceneName`; Normal when
    /// none does.
    GameMode CheckGameMode(std::string_view sceneName) const;
    /// Whether any list names `sceneName`.
    bool IsLevelScene(std::string_view sceneName) const;
    /// Whether the list of `mode` (Normal's for None and any other value) names `sceneName`.
    bool Lists(GameMode mode, std::string_view sceneName) const;

private:
    friend class SingletonGeneric<PrepareLevels>;
    PrepareLevels();

    const LevelSceneSetting& Setting(GameMode mode) const;

    LevelSceneSetting n_level, h_level, e_level, l_level;
    std::map<int, std::string> _normalLevels, _hardLevels, _expertLevels, _largeMapLevels;
    std::vector<std::string> _loadErrors;
};
