#include "src/levels/SaveLoadLevel.h"

#include "src/common/JDebug.h"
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

SaveLoadLevel::SaveLoadLevel()
    : _normalMode(KeySavePrb::KEY_SAVE_LEVEL, KeySavePrb::KEY_SAVE_PLAYING_LEVEL),
      _hardMode(KeySavePrb::KEY_SAVE_HARD_LEVEL, KeySavePrb::KEY_SAVE_HARD_Last_Play),
      _expertMode(KeySavePrb::KEY_SAVE_EXPERT_LEVEL, KeySavePrb::KEY_SAVE_EXPERT_Last_Play),
      _largeMapMode(KeySavePrb::KEY_SAVE_LARGE_MAP_LEVEL,
                    KeySavePrb::KEY_SAVE_LARGE_MAP_Last_Play) {
    Reload();
}

void SaveLoadLevel::Reload() {
    _normalMode.Read();
    _hardMode.Read();
    _expertMode.Read();
    _largeMapMode.Read();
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
    switch (mode) {
        case GameMode::Hard:
            return _hardMode;
        case GameMode::Expert:
            return _expertMode;
        case GameMode::LargeMap:
            return _largeMapMode;
        default:
            return _normalMode;
    }
}

const SaveLoadLevel::SaveMode& SaveLoadLevel::Mode(GameMode mode) const {
    return const_cast<SaveLoadLevel*>(this)->Editable(mode);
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
