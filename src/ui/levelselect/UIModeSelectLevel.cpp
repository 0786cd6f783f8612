/*
 * Turns mode buttons into a choice of level list. A click, or the resume at scene start, goes
 * through SelectGameMode, which either hands the mode to the level flow and the list or opens the
 * locked note. pairModeBtns is the shared table behind this and must be filled before a mode can
 * be selected. Other code reaches the unlocked note and the question whether level taps count
 * through the ILevelSelection port installed in Awake.
 */
#include "src/ui/levelselect/UIModeSelectLevel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "src/common/GameEvents.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GameMode.h"
#include "src/levels/ModeTable.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/PersistentObjects.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/ui/levelselect/UIBtnModeSelect.h"
#include "src/ui/levelselect/UILevelList.h"
#include "src/ui/levelselect/UIModeNote.h"
#include "src/ui/screens/UIFadeScreen.h"
#include "src/ui/screens/UIGameManager.h"
#include "src/ui/screens/UIPanel.h"

void UIModeSelectLevel::Reflect(engine::FieldVisitor& v) {
    v.Ref("normalBtn", normalBtn);
    v.Ref("hardBtn", hardBtn);
    v.Ref("expertBtn", expertBtn);
    v.Ref("largeMapBtn", largeMapBtn);
    v.Ref("panelAlert", panelAlert);
    v.Ref("panelUnlocked", panelUnlocked);
    v.Ref("levelList", levelList);
    v.Field("openOnStart", openOnStart);
}

void UIModeSelectLevel::MapButtons() {
    pairModeBtns = {{GameMode::Normal, normalBtn},
                    {GameMode::Hard, hardBtn},
                    {GameMode::Expert, expertBtn},
                    {GameMode::LargeMap, largeMapBtn}};
    // Buttons the scene leaves out are dropped here, so the loops and lookups over the map use the
    // pointers without a null check.
    std::erase_if(pairModeBtns, [](const auto& p) { return p.second == nullptr; });
}

void UIModeSelectLevel::Awake() {
    MapButtons();
    KeepUntilDestroyed(world().ports().Install<ILevelSelection>(*this));
    // The connections are held in clicks_ for as long as the handlers should run; clearing it
    // first keeps a repeated Awake from collecting a second set.
    clicks_.clear();
    for (auto& [mode, btn] : pairModeBtns)
        if (engine::Button* b = btn->MyBtn())
            clicks_.push_back(b->onClick.Connect([this, m = mode] {
                world().ports().Get<ILevelSounds>().ClickBtn();
                SelectGameMode(m);
            }));
}

void UIModeSelectLevel::Start() {
    if (!openOnStart) return;
    // The level flow and the unlock manager come with the persistent objects.
    PersistentObjects::Ensure(world());
    InitBtns();
    ResumeLastPlayMode();
}

void UIModeSelectLevel::InitBtns() {
    // Covers a call that arrives before Awake has filled the map.
    if (pairModeBtns.empty()) MapButtons();
    for (auto& [mode, btn] : pairModeBtns) btn->Init();
}

void UIModeSelectLevel::ResumeLastPlayMode() {
    GameMode last = SaveLoadLevel::Instance().ModeLastPlay();
    auto it = pairModeBtns.find(last);
    // A last mode that is not open (a store from another build) falls back to Normal.
    if (it == pairModeBtns.end() || !it->second->IsUnlocked())
        it = pairModeBtns.find(GameMode::Normal);
    // Goes through the same path as a click, so a button still animating is not selected. Without
    // a Normal button to fall back on, nothing is.
    if (it != pairModeBtns.end()) SelectGameMode(it->first);
}

void UIModeSelectLevel::SelectGameMode(GameMode mode) {
    auto it = pairModeBtns.find(mode);
    // Modes without a button and buttons in the middle of their animation are ignored: neither the
    // list nor a note changes.
    if (it == pairModeBtns.end() || it->second->IsAnimating()) return;
    if (it->second->IsUnlocked()) {
        Unlocked(mode);
        return;
    }
    const ModeUnlockManager* unlock = ModeUnlockManager::instance;
    if (panelAlert) panelAlert->Show(LockedText(mode, unlock ? unlock->GetModeUnlock(mode) : 0));
    GameEvents::Emit("mode_note", {{"mode", GameModeName(mode)}, {"note", "locked"}});
}

void UIModeSelectLevel::Unlocked(GameMode mode) {
    // The flow learns the mode before the list is rebuilt for it.
    if (DataCollectScene* flow = DataCollectScene::Instance) flow->gameMode = mode;
    if (levelList) levelList->Init(mode);
    for (auto& [m, btn] : pairModeBtns)
        if (btn->IsUnlocked()) btn->SetInteractable(m != mode);
}

std::string UIModeSelectLevel::LockedText(GameMode mode, int unlockLevel) {
    std::string name(GameModeName(mode));
    // toupper is defined only for unsigned char values and EOF, hence the unsigned parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const ModeRow* row = ModeTable::Find(mode);
    const GameMode source = row ? row->unlockSource : GameMode::None;
    return name + " MODE\nUnlock at " + std::string(GameModeName(source)) + " Mode\n" + " Level " +
           std::to_string(unlockLevel) + ".";
}

std::string UIModeSelectLevel::UnlockedText(GameMode mode) {
    return std::string(GameModeName(mode)) + " mode is unlocked.";
}

void UIModeSelectLevel::OpenPanelUnlocked(GameMode mode) {
    if (panelUnlocked) panelUnlocked->Show(UnlockedText(mode));
    GameEvents::Emit("mode_note", {{"mode", GameModeName(mode)}, {"note", "unlocked"}});
}

bool UIModeSelectLevel::IsLevelListOpen() const {
    if (!gameObject().activeInHierarchy()) return false;
    // The screen still fading in from a level lets touches through: they open nothing yet.
    const UIGameManager* screen = UIGameManager::Instance;
    // Each link may be null; a missing screen, panel or fade counts as not fading, and the list
    // can still be open.
    const UIFadeScreen* fade = screen && screen->uiPanel ? screen->uiPanel->fadeScreen : nullptr;
    if (fade && fade->IsCovering()) return false;
    for (const UIModeNote* note : {panelAlert, panelUnlocked})
        if (note && note->isOpen) return false;
    return true;
}
