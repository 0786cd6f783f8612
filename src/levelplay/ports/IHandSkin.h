#pragma once
// Port of the hand-skin controller, installed by the skins; one of the ports level play calls.
// Not installed: the plain hand, no goal effect.

class IHandSkin {
  public:
    class Inert;
    virtual ~IHandSkin() = default;

    /// A level starts: the equipped skin dresses the hand and the rope.
    virtual void InitHandSkin() = 0;
    /// Plays the skin's effect on a reached goal; true when there is one (the pull-back waits).
    virtual bool CheckPlayEffectOnGoal() = 0;
};

class IHandSkin::Inert : public IHandSkin {
  public:
    void InitHandSkin() override {}
    bool CheckPlayEffectOnGoal() override { return false; }
};
