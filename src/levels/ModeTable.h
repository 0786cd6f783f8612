#pragma once
// One row per mode with levels: everything that differs between the modes, so the catalogue,
// the unlock rules, the saved progress and the checks read one place instead of each
// switching on the mode. Keys and paths are stored or authored names, so they never change.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "src/common/SharedTypes.h"
#include "src/save/KeySavePrb.h"

/// What sets one mode apart.
struct ModeRow {
    GameMode mode;
    /// The enum name ("LargeMap"), used in log lines, transcripts and on the command line.
    std::string_view name;
    /// Resource path of the mode's scene list.
    std::string_view listPath;
    /// Int entry: the highest level won (0 = none).
    std::string_view progressKey;
    /// Int entry: the last level played or won (0 = none).
    std::string_view lastPlayKey;
    /// Bool entry: the mode was unlocked; empty for a mode that is always open.
    std::string_view unlockedKey;
    /// The mode whose progress opens this one; None for a mode that is always open.
    GameMode unlockSource;
    /// Default level of `unlockSource` whose reach opens this mode; 0 when always open.
    int unlockLevel;
    /// The mode offered after this one.
    GameMode next;
    /// Whether saving the unlock writes "SaveUnlocked - <name>" to the debug log.
    bool logsSaveUnlocked;

    /// Never locked (Normal): it must have levels, and has no unlock key or threshold.
    constexpr bool AlwaysOpen() const { return unlockSource == GameMode::None; }
};

class ModeTable {
  public:
    /// Every mode with levels in unlock order; a row's index is its mode's number.
    static constexpr std::span<const ModeRow> Rows() { return kRows; }
    /// The row of `mode`; null for None and any value outside the modes.
    static constexpr const ModeRow* Find(GameMode mode) {
        const int i = static_cast<int>(mode);
        return i >= 0 && i < static_cast<int>(kRows.size()) ? &kRows[i] : nullptr;
    }
    /// The row of `mode`; Normal's for None and any other value (the catalogue and the saved
    /// progress treat an unknown mode as Normal).
    static constexpr const ModeRow& Row(GameMode mode) {
        const ModeRow* row = Find(mode);
        return row ? *row : kRows[0];
    }
    /// The index of Row(mode) in Rows(), for per-mode state kept beside the table.
    static constexpr std::size_t Index(GameMode mode) {
        return static_cast<std::size_t>(Row(mode).mode);
    }
    /// How many modes have levels.
    static constexpr std::size_t kCount = 4;

  private:
    static constexpr std::array<ModeRow, kCount> kRows = {{
        {GameMode::Normal, "Normal", "LevelSetting/N_LevelSceneSetting", KeySavePrb::KEY_SAVE_LEVEL,
         KeySavePrb::KEY_SAVE_PLAYING_LEVEL, "", GameMode::None, 0, GameMode::Hard, false},
        {GameMode::Hard, "Hard", "LevelSetting/H_LevelSceneSetting",
         KeySavePrb::KEY_SAVE_HARD_LEVEL, KeySavePrb::KEY_SAVE_HARD_Last_Play,
         KeySavePrb::KEY_UNLOCKED_HARD, GameMode::Normal, 25, GameMode::Expert, true},
        {GameMode::Expert, "Expert", "LevelSetting/E_LevelSceneSetting",
         KeySavePrb::KEY_SAVE_EXPERT_LEVEL, KeySavePrb::KEY_SAVE_EXPERT_Last_Play,
         KeySavePrb::KEY_UNLOCKED_EXPERT, GameMode::Hard, 10, GameMode::LargeMap, true},
        {GameMode::LargeMap, "LargeMap", "LevelSetting/L_LevelSceneSetting",
         KeySavePrb::KEY_SAVE_LARGE_MAP_LEVEL, KeySavePrb::KEY_SAVE_LARGE_MAP_Last_Play,
         KeySavePrb::KEY_UNLOCKED_LARGE_MAP, GameMode::Hard, 10, GameMode::Normal, false},
    }};
    static_assert(
        [] {
            for (std::size_t i = 0; i < kRows.size(); ++i)
                if (static_cast<std::size_t>(kRows[i].mode) != i) return false;
            return true;
        }(),
        "a row's index is its mode's number");
};
