#include "src/levels/SaveLoadLevel.h"

#include "src/common/JDebug.h"
#include "src/levels/ModeTable.h"
#include "src/save/JSaveCore.h"
#include "src/save/KeySavePrb.h"

namespace {

int ReadLevel(const std::string& key) {
    int v = JSaveCore::Load(key, 0);
    if (v < 0) {
        JDebug::SetWarningMessage("Saved level " + key + " = " + std::to_string(v) +
                                  " is negative; reading 0");
        return 0;
    }
    return v;
}

}  // namespace

SaveLoadLevel::SaveMode::SaveMode(std::string_view keyProgress, std::string_view keyLast)
    : _keyProgress(keyProgress), _keyLast(keyLast) {
    Read();
}

void SaveLoadLevel::SaveMode::Read() {
    _levelProgress = ReadLevel(_keyProgress);
    _levelLastPlay = ReadLevel(_keyLast);
}

void SaveLoadLevel::SaveMode::SaveLevelProgress(bool isOverride, int level) {
    if (!isOverride && level < _levelProgress) return;
    _levelProgress = level;
    _levelLastPlay = level;
    JSaveCore::Save(_keyProgress, level);
    JSaveCore::Save(_keyLast, level);
}

void SaveLoadLevel::SaveMode::SaveLastPlay(int level) {
    _levelLastPlay = level;
    JSaveCore::Save(_keyLast, level);
}

SaveLoadLevel::SaveLoadLevel() {
    for (const ModeRow& row : ModeTable::Rows())
        _modes.emplace_back(row.progressKey, row.lastPlayKey);
    Reload();
}

void SaveLoadLevel::Reload() {
    for (SaveMode& mode : _modes) mode.Read();
    int stored = JSaveCore::Load(KeySavePrb::KEY_SAVE_MODE_LAST_PLAY, 0);
    if (auto mode = GameModeFromInt(stored)) {
        _modeLastPlay = *mode;
    } else {
        JDebug::SetWarningMessage("Saved Mode_Last_Play = " + std::to_string(stored) +
                                  " is not a mode; reading Normal");
        _modeLastPlay = GameMode::Normal;
    }
}

SaveLoadLevel::SaveMode& SaveLoadLevel::Editable(GameMode mode) {
    return _modes[ModeTable::Index(mode)];
}

const SaveLoadLevel::SaveMode& SaveLoadLevel::Mode(GameMode mode) const {
    return _modes[ModeTable::Index(mode)];
}

void SaveLoadLevel::SaveLevel(int level, GameMode mode, bool isLastPlay) {
    SaveMode& saved = Editable(mode);
    if (isLastPlay)
        saved.SaveLastPlay(level);
    else
        saved.SaveLevelProgress(false, level);
    SetModeLastPlay(mode);
}

void SaveLoadLevel::SetModeLastPlay(GameMode mode) {
    _modeLastPlay = mode;
    JSaveCore::Save(KeySavePrb::KEY_SAVE_MODE_LAST_PLAY, static_cast<int>(mode));
}
