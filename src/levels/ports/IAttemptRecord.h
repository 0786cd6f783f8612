#pragma once
// Port of the attempt record (how long one try at a level took, and how it ended), installed
// by the analytics' level-end tracker; one of the ports the level flow calls (shared ones live
// in src/common/ports). Not installed: nothing is recorded.
#include "src/common/SharedTypes.h"

class IAttemptRecord {
  public:
    class Inert;
    virtual ~IAttemptRecord() = default;

    /// An attempt at `level` (from 1) of `mode` starts.
    virtual void BeginAttempt(GameMode mode, int level) = 0;
    /// `seconds` of play (game time) went by in the attempt.
    virtual void TickAttempt(float seconds) = 0;
    /// Keeps the attempt so far (the app may be killed in the background).
    virtual void SaveAttempt() = 0;
    /// The attempt's scene is left or reset.
    virtual void EndAttempt() = 0;
};

class IAttemptRecord::Inert : public IAttemptRecord {
  public:
    void BeginAttempt(GameMode, int) override {}
    void TickAttempt(float) override {}
    void SaveAttempt() override {}
    void EndAttempt() override {}
};
