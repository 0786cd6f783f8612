#pragma once
// Port of the sound controller's level sounds, installed by the sound controller (shared: level
// play plays them, the level flow clears the per-level flags). Not installed: silence.

class ILevelSounds {
  public:
    class Inert;
    virtual ~ILevelSounds() = default;

    /// The rope starts stretching (once per level until the flags clear).
    virtual void PlayRope() = 0;
    /// The hand or the rope touched a hazard (once per level until the flags clear).
    virtual void PlayGrabFail() = 0;
    /// The level is won.
    virtual void PlayGrabWin() = 0;
    /// The pull-back starts.
    virtual void PlayReverseRope() = 0;
    /// A goal is collected.
    virtual void PlayCollect() = 0;
    /// The "rope sound played" and "grab-fail sound played" flags clear (a level starts).
    virtual void ResetLevelSounds() = 0;
};

class ILevelSounds::Inert : public ILevelSounds {
  public:
    void PlayRope() override {}
    void PlayGrabFail() override {}
    void PlayGrabWin() override {}
    void PlayReverseRope() override {}
    void PlayCollect() override {}
    void ResetLevelSounds() override {}
};
