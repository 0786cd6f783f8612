#pragma once
// Opens the modes after Normal from saved progress: Hard once Normal level 24 is won (level 25
// reached), Expert and Large Map once Hard level 9 is won (ModeTable's defaults, changeable at
// run time). An unlock is saved and never taken back; a just-unlocked flag per mode lets the
// screens celebrate it once per run. A single persistent object: a second copy destroys itself.
#include <array>

#include "engine/core/Component.h"
#include "src/levels/GameMode.h"
#include "src/levels/ModeTable.h"

class ModeUnlockManager : public engine::Component {
    ZORVIK_COMPONENT(ModeUnlockManager)
  public:
    /// The live manager, or null.
    static inline ModeUnlockManager* instance = nullptr;

    ~ModeUnlockManager() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Checks Hard, Expert and Large Map in that order and saves any new unlock.
    void CheckUnlockModes();
    /// The mode's threshold is reached (saved state not consulted); false for Normal.
    bool IsUnlockMode(GameMode mode) const;
    /// The threshold is reached and the mode is not saved as unlocked yet.
    bool IsUnlockModeCompSave(GameMode mode) const;
    /// Saves `mode` as unlocked and flags it just-unlocked (Hard, Expert, Large Map only).
    void SaveUnlocked(GameMode mode);
    /// The mode after the one being played: Normal, Hard, Expert, Large Map, Normal again.
    GameMode GetNextMode() const;
    /// `mode` + `num` when that is Hard, Expert or Large Map, else Normal.
    static GameMode GetNextMode(GameMode mode, int num);
    /// The level whose reach opens `mode`; 0 for Normal and other values.
    int GetModeUnlock(GameMode mode) const;
    /// Sets one mode's unlock level; any other mode value restores all three defaults.
    void SetUnlockLevel(GameMode mode, int unlockLevel);
    /// The mode's just-unlocked flag: unlocked during this run and not shown yet (false for
    /// Normal).
    bool IsValueChangeSave(GameMode mode) const;
    /// Sets or clears the mode's just-unlocked flag (the mode button clears it once shown);
    /// ignored for Normal and other values.
    void SetOnChangeUnlocked(GameMode mode, bool value);
    /// Shows the mode selection's note that `mode` is open.
    void UnlockedMode(GameMode mode);

    /// The mode is saved as unlocked (always false for Normal, which is never locked).
    bool IsUnlocked(GameMode mode) const;
    bool IsUnlockedHard() const { return IsUnlocked(GameMode::Hard); }
    bool IsUnlockedExpert() const { return IsUnlocked(GameMode::Expert); }
    bool IsUnlockedLargeMap() const { return IsUnlocked(GameMode::LargeMap); }
    bool IsOnChangeUnlockedHard() const { return IsValueChangeSave(GameMode::Hard); }
    bool IsOnChangeUnlockedExpert() const { return IsValueChangeSave(GameMode::Expert); }
    bool IsOnChangeUnlockedLargeMap() const { return IsValueChangeSave(GameMode::LargeMap); }

    /// Developer switch: every mode open in non-production builds (editor value).
    bool isTest = false;

  private:
    /// The start's work (build variant, saved unlocks, flags cleared, first check), once:
    /// from Start, or from the first CheckUnlockModes when a scene checks before that.
    void StartOnce();
    /// What the manager knows of one mode; Normal's entry stays empty.
    struct ModeState {
        int unlockLevel = 0;
        bool isUnlocked = false;
        bool isJustUnlocked = false;
    };

    void CheckUnlockMode(GameMode mode);
    void ReadSaved();
    void ClearJustUnlocked();
    /// Every mode locked, on the table's unlock levels.
    static std::array<ModeState, ModeTable::kCount> DefaultStates();
    void RestoreUnlockLevels();
    /// The state of a mode that can be locked; null for Normal and other values.
    ModeState* Lockable(GameMode mode);
    const ModeState* Lockable(GameMode mode) const;

    std::array<ModeState, ModeTable::kCount> modes_ = DefaultStates();
    bool started_ = false;
};
