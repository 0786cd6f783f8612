#pragma once
// The calls level play makes into the screens, boosters, level flow, skins and sounds. Each
// is a small interface a module installs as a world service (world.SetService<I...>(p)).
// While a module is not installed, the free functions in `Seams` give the behaviour level
// play needs without it: gameplay screen, no booster, not the large-map mode, no skin effect,
// no sounds, and nothing to show or hide.
#include "engine/core/World.h"
#include "src/common/SharedTypes.h"

/// The HUD and result screen.
class IGameScreen {
  public:
    virtual ~IGameScreen() = default;
    virtual GameSceneState SceneState() const = 0;
    virtual void WinPanel() = 0;
    virtual void LosePanel() = 0;
    /// Hides (true) or shows (false) the top menu while the player drags.
    virtual void HideUIMenuOnGameplay(bool hide) = 0;
};

/// The booster controller and its bar.
class IBoosterState {
  public:
    virtual ~IBoosterState() = default;
    virtual BoosterType CurrentBoosterType() const = 0;
    virtual void ShowBoosterBox(bool show, bool animate) = 0;
};

/// The level-flow object: which mode and level is being played.
class ILevelFlow {
  public:
    virtual ~ILevelFlow() = default;
    virtual GameMode CurrentMode() const = 0;
    virtual int CurrentLevel() const = 0;
};

/// The level's hint line.
class IHintLine {
  public:
    virtual ~IHintLine() = default;
    virtual void InitHint() = 0;
};

/// The hand-skin controller.
class IHandSkin {
  public:
    virtual ~IHandSkin() = default;
    virtual void InitHandSkin() = 0;
    /// Plays the skin's effect on a reached goal; true when there is one (the pull-back waits).
    virtual bool CheckPlayEffectOnGoal() = 0;
};

/// The skin-offer ad preload.
class ISkinOffer {
  public:
    virtual ~ISkinOffer() = default;
    virtual void PreloadAdIfDue(int level) = 0;
};

/// The sound controller's level-play sounds.
class ILevelSounds {
  public:
    virtual ~ILevelSounds() = default;
    virtual void PlayRope() = 0;
    virtual void PlayGrabFail() = 0;
    virtual void PlayGrabWin() = 0;
    virtual void PlayReverseRope() = 0;
    virtual void PlayCollect() = 0;
};

/// Menus that cover the level and take the touches (shop, daily spinner).
class IMenuState {
  public:
    virtual ~IMenuState() = default;
    virtual bool IsShopOpen() const = 0;
    virtual bool IsSpinnerOpen() const = 0;
};

/// A goal that is also a switch: the rope and the hand keep it switched on while touching.
/// Implemented by the switch trigger component; found on an object by GetComponent.
class ISwitchTrigger {
  public:
    virtual ~ISwitchTrigger() = default;
    virtual void SetSwitchTrigger(bool isSet, bool isKeep) = 0;
};

namespace Seams {

/// The screen state; gameplay while no screen is installed.
GameSceneState SceneState(const engine::World& world);
/// The current booster; none while no booster controller is installed.
BoosterType CurrentBooster(const engine::World& world);
/// The mode being played; Normal while no level flow is installed.
GameMode CurrentMode(const engine::World& world);
/// A menu covers the level (shop or spinner open); false while none is installed.
bool IsMenuOverLevel(const engine::World& world);
/// True when the hand skin played a goal effect; false without skins.
bool CheckPlayEffectOnGoal(engine::World& world);

void WinPanel(engine::World& world);
void LosePanel(engine::World& world);
void HideUIMenuOnGameplay(engine::World& world, bool hide);
void ShowBoosterBox(engine::World& world, bool show, bool animate);
/// At the end of a level start: the hint line, the hand skin and the skin-offer preload,
/// each when installed.
void OnLevelInitialised(engine::World& world);

enum class Sound { Rope, GrabFail, GrabWin, ReverseRope, Collect };
/// Plays a level sound when a sound controller is installed.
void Play(engine::World& world, Sound sound);

}  // namespace Seams
