/*
 * Works out from saved level progress which modes are open, and keeps the answer both in the save
 * store and in a per-mode state array. Awake claims the single instance and reads the saved flags,
 * StartOnce settles the build variant and runs the first check, and later calls of
 * CheckUnlockModes pick up new progress. Each check compares the progress of the mode's source
 * with its threshold, and SaveUnlocked then writes the flag. Normal passes through the same loops
 * and is filtered out by the LockableRow lookup.
 */
#include "src/levels/ModeUnlockManager.h"

#include <string>

#include "engine/core/World.h"
#include "src/common/JDebug.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/VersionControl.h"
#include "src/levels/ports/ILevelSelection.h"
#include "src/save/JSaveCore.h"

namespace {
const char* BoolText(bool b) {
    return b ? "True" : "False";
}

/// The row of a mode that opens by progress; null for Normal and other values.
const ModeRow* LockableRow(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row && !row->AlwaysOpen() ? row : nullptr;
}

/// The saved progress of the mode whose reach opens `row`'s mode.
int UnlockProgress(const ModeRow& row) {
    return SaveLoadLevel::Instance().Mode(row.unlockSource).LevelProgress();
}

/// Level `progress` won means level `progress` + 1 is reached; counted wide, since a store may
/// hold any int (the largest one must not wrap round to "nothing won").
bool Reaches(int progress, int unlockLevel) {
    // With threshold 25, progress 24 counts as 25 and passes, while 23 counts as 24 and does not.
    // A threshold of 1 or less passes with nothing won.
    return static_cast<long long>(progress) + 1 >= unlockLevel;
}
}  // namespace

ModeUnlockManager::~ModeUnlockManager() {
    // The pointer is cleared by its owner alone; a second copy going away must not wipe the live
    // manager.
    if (instance == this) instance = nullptr;
}

void ModeUnlockManager::Reflect(engine::FieldVisitor& v) {
    v.Field("isTest", isTest);
}

void ModeUnlockManager::Awake() {
    // A second copy leaves before it is made persistent or reads anything, so the first manager
    // keeps its state.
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
    // Keeps a copy that gave way in Awake from saving unlocks of its own.
    if (instance != this) return;
    StartOnce();
}

void ModeUnlockManager::StartOnce() {
    if (started_) return;
    // Set before the work, because CheckUnlockModes at the end calls StartOnce again; set later,
    // the two would call each other without end.
    started_ = true;
    VersionBuild build = VersionControl::Instance().CurrentBuild();
    // Has to come before the test below, so that a switch left on in a scene file opens nothing in
    // production.
    if (build == VersionBuild::Production) isTest = false;
    if (build == VersionBuild::InternalUnlockAll || isTest) {
        JDebug::SetMessage("###Unlock All Mode Test");
        // This writes to the store, so modes opened here are read back as unlocked in later runs
        // too, even with the switch off.
        for (const ModeRow& row : ModeTable::Rows()) SaveUnlocked(row.mode);
    } else {
        ReadSaved();
        JDebug::SetMessage(std::string("###Unlock Mode ") + BoolText(IsUnlockedHard()) + " " +
                           BoolText(IsUnlockedExpert()));
    }
    // Drops the flags SaveUnlocked has just set in the unlock-all branch. Only unlocks found by
    // the check that follows are left to celebrate, and after unlock-all it finds none.
    ClearJustUnlocked();
    CheckUnlockModes();
}

ModeUnlockManager::ModeState* ModeUnlockManager::Lockable(GameMode mode) {
    return LockableRow(mode) ? &modes_[ModeTable::Index(mode)] : nullptr;
}

const ModeUnlockManager::ModeState* ModeUnlockManager::Lockable(GameMode mode) const {
    return LockableRow(mode) ? &modes_[ModeTable::Index(mode)] : nullptr;
}

std::array<ModeUnlockManager::ModeState, ModeTable::kCount> ModeUnlockManager::DefaultStates() {
    std::array<ModeState, ModeTable::kCount> states{};
    for (const ModeRow& row : ModeTable::Rows())
        states[ModeTable::Index(row.mode)].unlockLevel = row.unlockLevel;
    return states;
}

void ModeUnlockManager::RestoreUnlockLevels() {
    // Only the thresholds are copied back; the unlocked and just-unlocked flags stay as they are.
    const auto defaults = DefaultStates();
    for (std::size_t i = 0; i < modes_.size(); ++i) modes_[i].unlockLevel = defaults[i].unlockLevel;
}

void ModeUnlockManager::ReadSaved() {
    for (const ModeRow& row : ModeTable::Rows())
        if (ModeState* state = Lockable(row.mode))
            state->isUnlocked = JSaveCore::Load(row.unlockedKey, false);
}

void ModeUnlockManager::ClearJustUnlocked() {
    for (ModeState& state : modes_) state.isJustUnlocked = false;
}

void ModeUnlockManager::CheckUnlockModes() {
    // A scene that made this manager checks before the manager's own start would run; that
    // start clears the just-unlocked flags, so it runs first, once.
    StartOnce();
    // Each mode is judged by the level progress of its source, not by whether the source is
    // unlocked, so an unlock made earlier in this loop does not affect a later row.
    for (const ModeRow& row : ModeTable::Rows()) CheckUnlockMode(row.mode);
}

void ModeUnlockManager::CheckUnlockMode(GameMode mode) {
    if (!IsUnlockModeCompSave(mode)) return;
    JDebug::SetMessage("CheckUnlockMode to save " + std::string(GameModeName(mode)));
    SaveUnlocked(mode);
}

bool ModeUnlockManager::IsUnlockModeCompSave(GameMode mode) const {
    const ModeRow* row = LockableRow(mode);
    if (!row) return false;
    // Cannot be null here: Lockable applies the same LockableRow test that has just passed.
    const ModeState& state = *Lockable(mode);
    const int progress = UnlockProgress(*row);
    const bool result = Reaches(progress, state.unlockLevel) && !state.isUnlocked;
    JDebug::SetMessage("IsUnlockMode " + std::string(row->name) + " " + BoolText(result) + " -? " +
                       std::to_string(progress) + "," + BoolText(state.isUnlocked));
    return result;
}

bool ModeUnlockManager::IsUnlockMode(GameMode mode) const {
    const ModeRow* row = LockableRow(mode);
    if (!row) return false;
    const int progress = UnlockProgress(*row);
    const bool result = Reaches(progress, Lockable(mode)->unlockLevel);
    JDebug::SetMessage("IsUnlockMode " + std::string(row->name) + " " + BoolText(result) + " -? " +
                       std::to_string(progress));
    return result;
}

// Calling this for a mode that is already open flags it as just unlocked again; CheckUnlockMode
// avoids that by asking IsUnlockModeCompSave first.
void ModeUnlockManager::SaveUnlocked(GameMode mode) {
    const ModeRow* row = LockableRow(mode);
    if (!row) return;
    JSaveCore::Save(row->unlockedKey, true);
    ModeState& state = *Lockable(mode);
    state.isJustUnlocked = true;
    state.isUnlocked = true;
    if (row->logsSaveUnlocked) JDebug::SetMessage("SaveUnlocked - " + std::string(row->name));
}

GameMode ModeUnlockManager::GetNextMode() const {
    // Without a holder the current mode counts as Normal, so the answer is Hard.
    GameMode current =
        DataCollectScene::Instance ? DataCollectScene::Instance->gameMode : GameMode::Normal;
    // Find instead of Row: Row would turn None into Normal's row and answer Hard, while here None
    // gives Normal.
    const ModeRow* row = ModeTable::Find(current);
    return row ? row->next : GameMode::Normal;
}

GameMode ModeUnlockManager::GetNextMode(GameMode mode, int num) {
    // Adds to the mode's number, which is its row index: Hard (1) + 1 gives Expert (2), while
    // Large Map (3) + 1 gives 4, which has no row and ends as Normal.
    const ModeRow* row = LockableRow(static_cast<GameMode>(static_cast<int>(mode) + num));
    return row ? row->mode : GameMode::Normal;
}

int ModeUnlockManager::GetModeUnlock(GameMode mode) const {
    const ModeState* state = Lockable(mode);
    return state ? state->unlockLevel : 0;
}

// Changes the threshold in memory only. A lower one takes effect at the next CheckUnlockModes; a
// higher one does not lock a mode that is already open.
void ModeUnlockManager::SetUnlockLevel(GameMode mode, int unlockLevel) {
    JDebug::SetMessage("SetUnlockLevel " + std::string(GameModeName(mode)) + " " +
                       std::to_string(unlockLevel));
    if (ModeState* state = Lockable(mode))
        state->unlockLevel = unlockLevel;
    else
        RestoreUnlockLevels();
}

bool ModeUnlockManager::IsValueChangeSave(GameMode mode) const {
    const ModeState* state = Lockable(mode);
    return state && state->isJustUnlocked;
}

void ModeUnlockManager::SetOnChangeUnlocked(GameMode mode, bool value) {
    if (ModeState* state = Lockable(mode)) state->isJustUnlocked = value;
}

bool ModeUnlockManager::IsUnlocked(GameMode mode) const {
    const ModeState* state = Lockable(mode);
    return state && state->isUnlocked;
}

void ModeUnlockManager::UnlockedMode(GameMode mode) {
    world().ports().Get<ILevelSelection>().OpenPanelUnlocked(mode);
}
