#pragma once
// Port of the level flow (which mode and level is played), installed by the level flow; one of
// the ports level play calls (shared ones live in src/common/ports). Not installed: level 1 of
// Normal.
#include "src/common/SharedTypes.h"

class ILevelFlow {
  public:
    class Inert;
    virtual ~ILevelFlow() = default;

    /// The mode being played.
    virtual GameMode CurrentMode() const = 0;
    /// The current scene's level number in that mode (from 1).
    virtual int CurrentLevel() const = 0;
};

class ILevelFlow::Inert : public ILevelFlow {
  public:
    GameMode CurrentMode() const override { return GameMode::Normal; }
    int CurrentLevel() const override { return 1; }
};
