#pragma once
// The four mode buttons above the level list, and their two notes. An open mode's button puts
// its mode on the list; a locked one opens the note of where the mode opens ("HARD MODE\n
// Unlock at Normal Mode\n Level 25."). A mode unlocked since the last visit animates its
// button, then opens the mode-unlocked note ("Hard mode is unlocked."). Each note grows in
// over a back plate that takes every touch until OK closes it. It is the ILevelSelection
// port: the list takes level taps only while no note is open and the screen is not fading in.
//
// Scene JSON fields: normalBtn, hardBtn, expertBtn, largeMapBtn (UIBtnModeSelect), panelAlert,
// panelUnlocked (the two UIModeNotes), levelList (the UILevelList), openOnStart (opens the list on
// the mode played last when the scene starts, as the main menu does when it opens the list).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "src/common/SharedTypes.h"
#include "src/levels/ports/ILevelSelection.h"

class UIBtnModeSelect;
class UILevelList;
class UIModeNote;

class UIModeSelectLevel : public engine::Component, public ILevelSelection {
    ZORVIK_COMPONENT(UIModeSelectLevel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// Maps the modes to their buttons and installs the port.
    void Awake() override;
    void Start() override;

    /// Shows every button's state (and starts the animation of a mode just unlocked).
    void InitBtns();
    /// Selects the mode played last, as its button would (Normal when that mode is not open).
    void ResumeLastPlayMode();
    void OnNormalClick() { SelectGameMode(GameMode::Normal); }
    void OnHardClick() { SelectGameMode(GameMode::Hard); }
    void OnExpertClick() { SelectGameMode(GameMode::Expert); }
    void OnLargeMapClick() { SelectGameMode(GameMode::LargeMap); }
    /// The mode-unlocked note of `mode`.
    void OpenPanelUnlocked(GameMode mode) override;
    /// On screen, not fading in and no note open.
    bool IsLevelListOpen() const override;

    /// The locked-mode note's text for `mode` (its name in capitals, the mode that opens it
    /// and the level).
    static std::string LockedText(GameMode mode, int unlockLevel);
    /// The mode-unlocked note's text.
    static std::string UnlockedText(GameMode mode);

    UIBtnModeSelect* normalBtn = nullptr;
    UIBtnModeSelect* hardBtn = nullptr;
    UIBtnModeSelect* expertBtn = nullptr;
    UIBtnModeSelect* largeMapBtn = nullptr;
    std::map<GameMode, UIBtnModeSelect*> pairModeBtns;
    UIModeNote* panelAlert = nullptr;
    UIModeNote* panelUnlocked = nullptr;
    UILevelList* levelList = nullptr;
    bool openOnStart = false;

  private:
    void MapButtons();
    void SelectGameMode(GameMode mode);
    void Unlocked(GameMode mode);

    std::vector<engine::Connection> clicks_;
};
