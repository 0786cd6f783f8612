#include "src/levels/ModeUnlockManager.h"

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "src/common/JDebug.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/VersionControl.h"
#include "src/levels/ports/ILevelSelection.h"
#include "src/save/JSaveCore.h"
#include "src/save/KeySavePrb.h"

namespace {
const char* BoolText(bool b) {
    return b ? "True" : "False";
}

/// The saved progress that opens `mode`: Normal's for Hard, Hard's for Expert and Large Map;
/// nullopt for modes that are never locked.
std::optional<int> UnlockProgress(GameMode mode) {
    const SaveLoadLevel& saved = SaveLoadLevel::Instance();
    switch (mode) {
        case GameMode::Hard:
            return saved.LevelProgressNormal();
        case GameMode::Expert:
        case GameMode::LargeMap:
            return saved.LevelProgressHard();
        default:
            return std::nullopt;
    }
}
}  // namespace

ModeUnlockManager::~ModeUnlockManager() {
    if (instance == this) instance = nullptr;
}

void ModeUnlockManager::Reflect(engine::FieldVisitor& v) {
    v.Field("isTest", isTest);
}

void ModeUnlockManager::Awake() {
    if (instance && instance != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    ReadSaved();
    ClearJustUnlocked();
}

void ModeUnlockManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ModeUnlockManager::Start() {
    if (instance != this) return;
    StartOnce();
}

void ModeUnlockManager::StartOnce() {
    if (_started) return;
    _started = true;
    VersionBuild build = VersionControl::Instance().CurrentBuild();
    if (build == VersionBuild::Production) isTest = false;
    if (build == VersionBuild::InternalUnlockAll || isTest) {
        JDebug::SetMessage("###Unlock All Mode Test");
        SaveUnlocked(GameMode::Hard);
        SaveUnlocked(GameMode::Expert);
        SaveUnlocked(GameMode::LargeMap);
    } else {
        ReadSaved();
        JDebug::SetMessage(std::string("###Unlock Mode ") + BoolText(_isUnlockedHard) + " " +
                           BoolText(_isUnlockedExpert));
    }
    ClearJustUnlocked();
    CheckUnlockModes();
}

void ModeUnlockManager::ReadSaved() {
    _isUnlockedHard = JSaveCore::Load(KeySavePrb::KEY_UNLOCKED_HARD, false);
    _isUnlockedExpert = JSaveCore::Load(KeySavePrb::KEY_UNLOCKED_EXPERT, false);
    _isUnlockedLargeMap = JSaveCore::Load(KeySavePrb::KEY_UNLOCKED_LARGE_MAP, false);
}

void ModeUnlockManager::ClearJustUnlocked() {
    IsOnChangeUnlockedHard = false;
    IsOnChangeUnlockedExpert = false;
    IsOnChangeUnlockedLargeMap = false;
}

void ModeUnlockManager::CheckUnlockModes() {
    // A scene that made this manager checks before the manager's own start would run; that
    // start clears the just-unlocked flags, so it runs first, once.
    StartOnce();
    CheckUnlockMode(GameMode::Hard);
    CheckUnlockMode(GameMode::Expert);
    CheckUnlockMode(GameMode::LargeMap);
}

void ModeUnlockManager::CheckUnlockMode(GameMode mode) {
    if (!IsUnlockModeCompSave(mode)) return;
    JDebug::SetMessage("CheckUnlockMode to save " + std::string(GameModeName(mode)));
    SaveUnlocked(mode);
}

bool ModeUnlockManager::IsUnlockModeCompSave(GameMode mode) const {
    const std::optional<int> progress = UnlockProgress(mode);
    if (!progress) return false;
    const bool flag = mode == GameMode::Hard     ? _isUnlockedHard
                      : mode == GameMode::Expert ? _isUnlockedExpert
                                                 : _isUnlockedLargeMap;
    const bool result = *progress + 1 >= GetModeUnlock(mode) && !flag;
    JDebug::SetMessage("IsUnlockMode " + std::string(GameModeName(mode)) + " " + BoolText(result) +
                       " -? " + std::to_string(*progress) + "," + BoolText(flag));
    return result;
}

bool ModeUnlockManager::IsUnlockMode(GameMode mode) const {
    const std::optional<int> progress = UnlockProgress(mode);
    if (!progress) return false;
    const bool result = *progress + 1 >= GetModeUnlock(mode);
    JDebug::SetMessage("IsUnlockMode " + std::string(GameModeName(mode)) + " " + BoolText(result) +
                       " -? " + std::to_string(*progress));
    return result;
}

void ModeUnlockManager::SaveUnlocked(GameMode mode) {
    switch (mode) {
        case GameMode::Hard:
            JSaveCore::Save(KeySavePrb::KEY_UNLOCKED_HARD, true);
            IsOnChangeUnlockedHard = true;
            _isUnlockedHard = true;
            JDebug::SetMessage("SaveUnlocked - " + std::string(GameModeName(mode)));
            break;
        case GameMode::Expert:
            JSaveCore::Save(KeySavePrb::KEY_UNLOCKED_EXPERT, true);
            IsOnChangeUnlockedExpert = true;
            _isUnlockedExpert = true;
            JDebug::SetMessage("SaveUnlocked - " + std::string(GameModeName(mode)));
            break;
        case GameMode::LargeMap:
            JSaveCore::Save(KeySavePrb::KEY_UNLOCKED_LARGE_MAP, true);
            IsOnChangeUnlockedLargeMap = true;
            _isUnlockedLargeMap = true;
            break;
        default:
            break;
    }
}

GameMode ModeUnlockManager::GetNextMode() const {
    GameMode current =
        DataCollectScene::Instance ? DataCollectScene::Instance->gameMode : GameMode::Normal;
    switch (current) {
        case GameMode::Normal:
            return GameMode::Hard;
        case GameMode::Hard:
            return GameMode::Expert;
        case GameMode::Expert:
            return GameMode::LargeMap;
        default:
            return GameMode::Normal;
    }
}

GameMode ModeUnlockManager::GetNextMode(GameMode mode, int num) {
    int next = static_cast<int>(mode) + num;
    if (next >= static_cast<int>(GameMode::Hard) && next <= static_cast<int>(GameMode::LargeMap))
        return static_cast<GameMode>(next);
    return GameMode::Normal;
}

int ModeUnlockManager::GetModeUnlock(GameMode mode) const {
    switch (mode) {
        case GameMode::Hard:
            return _hardUnlockLevel;
        case GameMode::Expert:
            return _expertUnlockLevel;
        case GameMode::LargeMap:
            return _largeMapUnlockLevel;
        default:
            return 0;
    }
}

void ModeUnlockManager::SetUnlockLevel(GameMode mode, int unlockLevel) {
    JDebug::SetMessage("SetUnlockLevel " + std::string(GameModeName(mode)) + " " +
                       std::to_string(unlockLevel));
    switch (mode) {
        case GameMode::Hard:
            _hardUnlockLevel = unlockLevel;
            break;
        case GameMode::Expert:
            _expertUnlockLevel = unlockLevel;
            break;
        case GameMode::LargeMap:
            _largeMapUnlockLevel = unlockLevel;
            break;
        default:
            _hardUnlockLevel = HARD_UNLOCK_DEFAULT;
            _expertUnlockLevel = EXPERT_UNLOCK_DEFAULT;
            _largeMapUnlockLevel = LARGE_MAP_UNLOCK_DEFAULT;
            break;
    }
}

bool ModeUnlockManager::IsValueChangeSave(GameMode mode) const {
    switch (mode) {
        case GameMode::Hard:
            return IsOnChangeUnlockedHard;
        case GameMode::Expert:
            return IsOnChangeUnlockedExpert;
        case GameMode::LargeMap:
            return IsOnChangeUnlockedLargeMap;
        default:
            return false;
    }
}

void ModeUnlockManager::UnlockedMode(GameMode mode) {
    world().ports().Get<ILevelSelection>().OpenPanelUnlocked(mode);
}
