#pragma once
// Small particle effects: a burst when played and/or a steady stream, simulated in world
// space with a seeded random generator so a run (and a screenshot) repeats exactly.
//
// Scene JSON fields: playOnAwake (true), loop, duration (s; streaming stops after it unless
// loop), burstCount (particles at play), rateOverTime (per second while playing),
// maxParticles, lifetime [min, max] s, speed [min, max] world units/s, angle (degrees, 90 =
// up) and spread (degrees of the cone, 360 = every way), emitRadius, gravity [x, y] world
// units/s^2, size [start, end] world units over life, rotationSpeed [min, max] degrees/s,
// startColors (one picked at random per particle; white when empty), colorOverLife (ramp
// over life, multiplied in), particleShape "circle" | "square", seed, flipX, sortingOrder.
#include <cstdint>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Gradient.h"

namespace engine {

enum class ParticleShape { Circle = 0, Square = 1 };

inline constexpr EnumName kParticleShapeNames[] = {{"circle", 0}, {"square", 1}};

struct Particle {
    Vec2 position, velocity;
    float age = 0.f, lifetime = 1.f;
    float rotation = 0.f, spin = 0.f;
    Color color;
};

class ParticleSystem : public Drawable {
    ZORVIK_COMPONENT(ParticleSystem)
  public:
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.f;
    int burstCount = 20;
    float rateOverTime = 0.f;
    int maxParticles = 300;
    Vec2 lifetime{0.6f, 1.2f};
    Vec2 speed{2.f, 5.f};
    float angle = 90.f;
    float spread = 360.f;
    float emitRadius = 0.f;
    Vec2 gravity{0.f, -6.f};
    Vec2 size{0.25f, 0.f};
    Vec2 rotationSpeed{0.f, 0.f};
    std::vector<Color> startColors;
    std::vector<Color> colorOverLife;
    ParticleShape particleShape = ParticleShape::Circle;
    int seed = 1;
    bool flipX = false;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawList& out, DrawContext& ctx) override;

    /// Starts (again) from the seed: emits the burst, then streams.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits `n` particles now (up to maxParticles alive).
    void Emit(int n);
    /// Advances the simulation by `dt` game seconds (Update does this each frame).
    void Simulate(float dt);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float Random01();
    float Range(Vec2 r) { return Lerp(r.x, r.y, Random01()); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.f;
    float emitDebt_ = 0.f;
    std::uint64_t rng_ = 1;
    Gradient overLife_;
    std::vector<Color> overLifeSource_;
};

}  // namespace engine
