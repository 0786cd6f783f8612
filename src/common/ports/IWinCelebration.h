#pragma once
// Port of the win celebration (the particles over the level when a win is shown), installed
// by the ParticleManager on the persistent holder. The result screen turns it on when it opens
// a win and the HUD's ResetPanel turns it off. Not installed: nothing is shown.

class IWinCelebration {
  public:
    class Inert;
    virtual ~IWinCelebration() = default;

    /// Shows the win effect over the view.
    virtual void Win() = 0;
    /// Hides it.
    virtual void ResetParticle() = 0;
};

class IWinCelebration::Inert : public IWinCelebration {
  public:
    void Win() override {}
    void ResetParticle() override {}
};
