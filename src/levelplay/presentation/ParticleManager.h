#pragma once
// Holds the win celebration on the persistent holder: Win() shows the effect over whatever
// the main camera frames (scaled to the camera's size, so a Large Map room gets the same
// celebration), ResetParticle() hides it. It installs itself as the IWinCelebration port.
#include "engine/core/Component.h"
#include "src/common/ports/IWinCelebration.h"

namespace engine {
class ParticleSystem;
}

class ParticleManager : public engine::Component, public IWinCelebration {
    ZORVIK_COMPONENT(ParticleManager)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    /// Activates the effect's object at the top of the view and plays it.
    void Win() override;
    /// Deactivates the effect's object.
    void ResetParticle() override;

    /// The camera size the effect's authored numbers are made for.
    static constexpr float REFERENCE_CAMERA_SIZE = 10.7f;

    engine::ParticleSystem* particleWin = nullptr;  ///< the effect (editor value; not owned)

  private:
    struct Authored {
        engine::Vec2 speed, size, gravity;
        float emitRadius = 0.f;
    };
    Authored authored_;
};
