#pragma once
// The level catalogue: which scene is level n of a mode, and back. Levels are numbered from 1
// in the order of each mode's list. Built once from the list assets ModeTable names.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/common/Singletons.h"
#include "src/levels/GameMode.h"
#include "src/levels/LevelSceneSetting.h"
#include "src/levels/ModeTable.h"

namespace engine {
class Resources;
}

class PrepareLevels : public SingletonGeneric<PrepareLevels> {
  public:
    /// A catalogue read from `resources` (null: every list empty). Instance() uses the
    /// current GameResources.
    explicit PrepareLevels(engine::Resources* resources);

    /// Reads every list again from `resources` (after the assets folder changed).
    void Load(engine::Resources* resources);
    /// Why a list could not be read at the last load (empty when all were read).
    const std::vector<std::string>& loadErrors() const { return loadErrors_; }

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

    // Per mode, in ModeTable's order: the list asset and level number -> scene name.
    std::array<LevelSceneSetting, ModeTable::kCount> settings_;
    std::array<std::map<int, std::string>, ModeTable::kCount> levels_;
    std::vector<std::string> loadErrors_;
};
