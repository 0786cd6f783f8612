/*
 * Places, scales and plays the win effect over the current view, and clears it again on reset.
 * Awake keeps a copy of the authored numbers, and Win scales from that copy, so repeated wins do
 * not compound the scale.
 */
#include "src/levelplay/presentation/ParticleManager.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

void ParticleManager::Reflect(engine::FieldVisitor& v) {
    v.Ref("particleWin", particleWin);
}

void ParticleManager::Awake() {
    if (particleWin)
        authored_ = {particleWin->speed, particleWin->size, particleWin->gravity,
                     particleWin->emitRadius};
    KeepUntilDestroyed(world().ports().Install<IWinCelebration>(*this));
}

void ParticleManager::Win() {
    if (!particleWin || particleWin->destroyed()) return;
    engine::Object& fx = particleWin->gameObject();
    if (engine::Camera* cam = engine::Camera::main(world())) {
        // From just above the top edge of the view, in the view's own scale.
        const float k = cam->orthographicSize / REFERENCE_CAMERA_SIZE;
        const engine::Vec2 c = cam->gameObject().position2D();
        fx.SetPosition(engine::Vec2{c.x, c.y + cam->orthographicSize * 1.02f});
        // A camera of size 21.4 gives k = 2, which doubles all four values; without a main camera
        // they stay as they are.
        particleWin->speed = authored_.speed * k;
        particleWin->size = authored_.size * k;
        particleWin->gravity = authored_.gravity * k;
        particleWin->emitRadius = authored_.emitRadius * k;
    }
    // Read before SetActive, which would hide whether the effect was already up.
    const bool wasShown = fx.activeInHierarchy();
    fx.SetActive(true);
    // Enabling plays it when it plays on awake; a second win plays it again.
    if (wasShown || !particleWin->isPlaying()) particleWin->Play();
}

void ParticleManager::ResetParticle() {
    if (!particleWin || particleWin->destroyed()) return;
    particleWin->Clear();
    particleWin->gameObject().SetActive(false);
}
