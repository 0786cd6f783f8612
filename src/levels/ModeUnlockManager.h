#pragma once
// Opens the modes after Normal from saved progress: Hard once Normal level 24 is won (level 25
// reached), Expert and Large Map once Hard level 9 is won. An unlock is saved and never taken
// back; a just-unlocked flag per mode lets the screens celebrate it once per run. A single
// persistent object: a second copy destroys itself.
#include "engine/core/Component.h"
#include "src/levels/GameMode.h"

class ModeUnlockManager : public engine::Component {
    ZORVIK_COMPONENT(ModeUnlockManager)
  public:
    static constexpr int HARD_UNLOCK_DEFAULT = 25;
    static constexpr int EXPERT_UNLOCK_DEFAULT = 10;
    static constexpr int LARGE_MAP_UNLOCK_DEFAULT = 10;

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
    /// The mode's just-unlocked flag (false for Normal).
    bool IsValueChangeSave(GameMode mode) const;
    /// Shows the mode selection's note that `mode` is open.
    void UnlockedMode(GameMode mode);

    bool IsUnlockedHard() const { return _isUnlockedHard; }
    bool IsUnlockedExpert() const { return _isUnlockedExpert; }
    bool IsUnlockedLargeMap() const { return _isUnlockedLargeMap; }

    // Unlocked during this run and not shown yet (the mode button clears its own).
    bool IsOnChangeUnlockedHard = false;
    bool IsOnChangeUnlockedExpert = false;
    bool IsOnChangeUnlockedLargeMap = false;

    /// Developer switch: every mode open in non-production builds (editor value).
    bool isTest = false;

  private:
    /// The start's work (build variant, saved unlocks, flags cleared, first check), once:
    /// from Start, or from the first CheckUnlockModes when a scene checks before that.
    void StartOnce();
    void CheckUnlockMode(GameMode mode);
    void ReadSaved();
    void ClearJustUnlocked();

    int _hardUnlockLevel = HARD_UNLOCK_DEFAULT;
    int _expertUnlockLevel = EXPERT_UNLOCK_DEFAULT;
    int _largeMapUnlockLevel = LARGE_MAP_UNLOCK_DEFAULT;
    bool _isUnlockedHard = false;
    bool _isUnlockedExpert = false;
    bool _isUnlockedLargeMap = false;
    bool _started = false;
};
