/*
 * Holds in memory each mode's progress and last level played, plus the mode played last, and
 * writes changes to the save store. The level saves gather their changes in a batch, commit it and
 * read the keys again, so the getters show what the store holds and not what was asked for.
 * ModeTable supplies the keys and the index of each mode's entry.
 */
#include "src/levels/SaveLoadLevel.h"

#include "src/common/JDebug.h"
#include "src/levels/ModeTable.h"
#include "src/save/JSaveCore.h"
#include "src/save/KeySavePrb.h"

namespace {

int ReadLevel(const std::string& key) {
    int v = JSaveCore::Load(key, 0);
    // Corrects the value in memory only; the stored one stays negative until a later save replaces
    // it.
    if (v < 0) {
        JDebug::SetWarningMessage("Saved level " + key + " = " + std::to_string(v) +
                                  " is negative; reading 0");
        return 0;
    }
    return v;
}

}  // namespace

SaveLoadLevel::SaveMode::SaveMode(std::string_view keyProgress, std::string_view keyLast)
    : keyProgress_(keyProgress), keyLast_(keyLast) {
    Read();
}

void SaveLoadLevel::SaveMode::Read() {
    levelProgress_ = ReadLevel(keyProgress_);
    levelLastPlay_ = ReadLevel(keyLast_);
}

void SaveLoadLevel::SaveMode::AddProgress(engine::PrefBatch& batch, bool isOverride,
                                          int level) const {
    // The override sets both keys outright, so it can also lower the progress, from 20 to 5 say.
    if (isOverride)
        batch.SetInt(keyProgress_, level).SetInt(keyLast_, level);
    else
        batch.RaiseInt(keyProgress_, level, {{keyLast_, level}});
}

void SaveLoadLevel::SaveMode::AddLastPlay(engine::PrefBatch& batch, int level) const {
    batch.SetInt(keyLast_, level);
}

engine::SaveResult SaveLoadLevel::SaveMode::SaveLevelProgress(bool isOverride, int level) {
    engine::PrefBatch batch;
    AddProgress(batch, isOverride, level);
    engine::SaveResult result = JSaveCore::Commit(batch);
    // Runs whether or not the commit succeeded; the caller learns the outcome from the returned
    // result.
    Read();
    return result;
}

engine::SaveResult SaveLoadLevel::SaveMode::SaveLastPlay(int level) {
    engine::PrefBatch batch;
    AddLastPlay(batch, level);
    engine::SaveResult result = JSaveCore::Commit(batch);
    Read();
    return result;
}

SaveLoadLevel::SaveLoadLevel() {
    // Entries are added in table order, because Mode and Editable find them by ModeTable::Index.
    for (const ModeRow& row : ModeTable::Rows())
        modes_.emplace_back(row.progressKey, row.lastPlayKey);
    Reload();
}

void SaveLoadLevel::Reload() {
    for (SaveMode& mode : modes_) mode.Read();
    int stored = JSaveCore::Load(KeySavePrb::KEY_SAVE_MODE_LAST_PLAY, 0);
    // A number that is no mode falls back to Normal in memory, and the store is not rewritten.
    if (auto mode = GameModeFromInt(stored)) {
        modeLastPlay_ = *mode;
    } else {
        JDebug::SetWarningMessage("Saved Mode_Last_Play = " + std::to_string(stored) +
                                  " is not a mode; reading Normal");
        modeLastPlay_ = GameMode::Normal;
    }
}

SaveLoadLevel::SaveMode& SaveLoadLevel::Editable(GameMode mode) {
    return modes_[ModeTable::Index(mode)];
}

const SaveLoadLevel::SaveMode& SaveLoadLevel::Mode(GameMode mode) const {
    return modes_[ModeTable::Index(mode)];
}

engine::SaveResult SaveLoadLevel::SaveLevel(int level, GameMode mode, bool isLastPlay) {
    SaveMode& saved = Editable(mode);
    engine::PrefBatch batch;
    if (isLastPlay)
        saved.AddLastPlay(batch, level);
    else
        saved.AddProgress(batch, false, level);
    // Goes into the same batch as the level, so a single commit carries both changes.
    batch.SetInt(KeySavePrb::KEY_SAVE_MODE_LAST_PLAY, static_cast<int>(mode));
    engine::SaveResult result = JSaveCore::Commit(batch);
    // What the store now holds, which another copy may have raised further.
    saved.Read();
    modeLastPlay_ = mode;
    return result;
}

engine::SaveResult SaveLoadLevel::SetModeLastPlay(GameMode mode) {
    modeLastPlay_ = mode;
    return JSaveCore::Save(KeySavePrb::KEY_SAVE_MODE_LAST_PLAY, static_cast<int>(mode));
}
