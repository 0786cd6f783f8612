#pragma once
// What the level flow asks of the services around a level: the attempt record (duration and
// outcome of one try), the booster bookkeeping, the ad facade and the sound controller's
// per-level flags. Each module installs its implementation as a world service
// (world.SetService<LevelServices>(p)); this base, used while none is installed, records
// nothing, has no boosters and shows no ads.
#include "engine/core/World.h"
#include "src/levels/GameMode.h"

class LevelServices {
public:
    virtual ~LevelServices() = default;

    /// An attempt at `level` of `mode` starts.
    virtual void BeginAttempt(GameMode mode, int level) {}
    /// `seconds` of play went by in the attempt.
    virtual void TickAttempt(float seconds) {}
    /// Keeps the attempt so far (the app may be killed in the background).
    virtual void SaveAttempt() {}
    /// The attempt's scene is left or reset.
    virtual void EndAttempt() {}

    /// Collects the level's booster targets when a level scene starts.
    virtual void InitBoosterObjCollector() {}
    /// Puts every booster back after an in-place restart.
    virtual void ResetBoosterOnResetScene() {}

    /// The ad facade: a level scene is being left.
    virtual void OnLevelLeft() {}
    /// The sound controller's "rope sound played" and "grab-fail sound played" flags clear.
    virtual void ResetLevelSounds() {}

    /// The installed services of `world`, or an inert instance of this base.
    static LevelServices& Of(const engine::World& world);
};
