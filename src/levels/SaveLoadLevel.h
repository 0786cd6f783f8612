#pragma once
// Per mode, the highest level won and the last level played, plus the mode played last; one
// int entry each in the preference store, written the moment it changes. A save is compared
// with what the store holds, not with what was read at start, inside the transaction that
// writes it: another copy of the game on the same data folder can never make progress go
// back. Values that a damaged or hand-edited store holds out of range (a negative level, an
// unknown mode) read as the defaults, since the screens use them as indexes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefBatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/common/Singletons.h"
#include "src/levels/GameMode.h"

class SaveLoadLevel : public SingletonGeneric<SaveLoadLevel> {
  public:
    /// One mode's two saved levels.
    class SaveMode {
      public:
        SaveMode(std::string_view keyProgress, std::string_view keyLast);
        /// Stores `level` as progress and last played unless it is below the stored progress
        /// (and `isOverride` is false).
        engine::SaveResult SaveLevelProgress(bool isOverride, int level);
        /// Stores `level` as last played.
        engine::SaveResult SaveLastPlay(int level);
        /// Highest level won, 0 when none.
        int LevelProgress() const { return levelProgress_; }
        /// Last level played or won, 0 when none.
        int LevelLastPlay() const { return levelLastPlay_; }
        /// Reads both entries from the store again.
        void Read();

      private:
        friend class SaveLoadLevel;
        /// The writes of SaveLevelProgress and SaveLastPlay, added to `batch`.
        void AddProgress(engine::PrefBatch& batch, bool isOverride, int level) const;
        void AddLastPlay(engine::PrefBatch& batch, int level) const;

        int levelProgress_ = 0;
        int levelLastPlay_ = 0;
        const std::string keyProgress_;
        const std::string keyLast_;
    };

    /// Records a level of `mode` (Normal's for other values): as last played when
    /// `isLastPlay`, else as won; `mode` becomes the last mode either way. All of it in one
    /// transaction.
    engine::SaveResult SaveLevel(int level, GameMode mode, bool isLastPlay);
    /// Stores `mode` under "Mode_Last_Play".
    engine::SaveResult SetModeLastPlay(GameMode mode);

    int LevelProgressNormal() const { return Mode(GameMode::Normal).LevelProgress(); }
    int LevelProgressHard() const { return Mode(GameMode::Hard).LevelProgress(); }
    int LevelProgressExpert() const { return Mode(GameMode::Expert).LevelProgress(); }
    int LevelProgressLargeMap() const { return Mode(GameMode::LargeMap).LevelProgress(); }
    int LevelLastPlayNormal() const { return Mode(GameMode::Normal).LevelLastPlay(); }
    int LevelLastPlayHard() const { return Mode(GameMode::Hard).LevelLastPlay(); }
    int LevelLastPlayExpert() const { return Mode(GameMode::Expert).LevelLastPlay(); }
    int LevelLastPlayLargeMap() const { return Mode(GameMode::LargeMap).LevelLastPlay(); }
    GameMode ModeLastPlay() const { return modeLastPlay_; }

    /// The saved levels of `mode` (Normal's for other values).
    const SaveMode& Mode(GameMode mode) const;
    /// Reads every entry from the store again (after the store was replaced or cleared).
    void Reload();

  private:
    friend class SingletonGeneric<SaveLoadLevel>;
    SaveLoadLevel();
    SaveMode& Editable(GameMode mode);

    // One per mode, in ModeTable's order, on the keys its row names.
    std::vector<SaveMode> modes_;
    GameMode modeLastPlay_ = GameMode::Normal;
};
