#pragma once
// Port of the booster controller, installed by the boosters (shared: level play reads the
// booster in use, the level flow has it collect and reset the level's booster targets). Not
// installed: no booster in use and nothing to collect or reset.
#include "src/common/SharedTypes.h"

class IBoosterState {
  public:
    class Inert;
    virtual ~IBoosterState() = default;

    /// The booster in use; while not None the pointer ignores touches.
    virtual BoosterType CurrentBoosterType() const = 0;
    /// Collects the level's booster targets when a level scene starts.
    virtual void InitBoosterObjCollector() = 0;
    /// Puts every booster back after an in-place restart.
    virtual void ResetBoosterOnResetScene() = 0;
};

class IBoosterState::Inert : public IBoosterState {
  public:
    BoosterType CurrentBoosterType() const override { return BoosterType::None; }
    void InitBoosterObjCollector() override {}
    void ResetBoosterOnResetScene() override {}
};
