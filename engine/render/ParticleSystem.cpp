/*
 * Emits, moves and draws short-lived particles in world space. Play reseeds the generator and
 * emits the burst; Update then passes each frame's time to Simulate, which ages and moves the
 * particles, drops the dead and streams new ones through Emit. Draw only reads the particles and
 * appends a small triangle fan for those big and opaque enough to see. The random values come from
 * one sequence, so the number and order of draws decide how a given seed looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake);
    v.Field("loop", loop);
    v.Field("duration", duration);
    v.Field("burstCount", burstCount);
    v.Field("rateOverTime", rateOverTime);
    v.Field("maxParticles", maxParticles);
    v.Field("lifetime", lifetime);
    v.Field("speed", speed);
    v.Field("angle", angle);
    v.Field("spread", spread);
    v.Field("emitRadius", emitRadius);
    v.Field("gravity", gravity);
    v.Field("size", size);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("startColors", startColors);
    v.Field("colorOverLife", colorOverLife);
    v.Enum("particleShape", particleShape, kParticleShapeNames);
    v.Field("seed", seed);
    v.Field("flipX", flipX);
    v.Field("sortingOrder", sortingOrder);
}

float ParticleSystem::Random01() {
    // splitmix64: tiny, fast and the same on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never returned.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Enabling again with playOnAwake set therefore starts from an empty system.
void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

// Live particles stay and still count against maxParticles, so a replay matches the first run only
// if the system was empty. The generator has to be reseeded before the burst draws from it.
void ParticleSystem::Play() {
    rng_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    elapsed_ = 0.f;
    emitDebt_ = 0.f;
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

// With 290 alive and maxParticles at 300, a request for 20 yields 10; a negative request yields
// none. Reordering the random draws below changes the look of every seed.
void ParticleSystem::Emit(int n) {
    const Vec2 origin = gameObject().position2D();
    const int room = std::max(0, maxParticles - particleCount());
    n = std::min(n, room);
    for (int i = 0; i < n; ++i) {
        Particle p;
        // An angle of 90 with a spread of 60 gives directions from 60 up to 120 degrees.
        float dirDeg = angle + (Random01() - 0.5f) * spread;
        // Mirrors left and right: 30 degrees becomes 150, while 90 stays straight up.
        if (flipX) dirDeg = 180.f - dirDeg;
        Vec2 dir = Rotate({1.f, 0.f}, dirDeg);
        // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        float r = emitRadius * std::sqrt(Random01());
        Vec2 offset = Rotate({r, 0.f}, Random01() * 360.f);
        p.position = origin + offset;
        p.velocity = dir * Range(speed);
        // The floor keeps Draw's age / lifetime from dividing by zero.
        p.lifetime = std::max(Range(lifetime), 1e-3f);
        p.rotation = Random01() * 360.f;
        p.spin = Range(rotationSpeed) * (flipX ? -1.f : 1.f);
        // With three colours a draw of 0.5 gives 1.5, so index 1. An empty list takes no draw,
        // which shifts the sequence for later particles.
        p.color =
            startColors.empty()
                ? Color{}
                : startColors[std::min(startColors.size() - 1,
                                       static_cast<std::size_t>(Random01() * startColors.size()))];
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: at 2 units/s with gravity -6 and a 0.1 s step, it
        // becomes 1.4 and the particle moves 0.14. The path therefore depends slightly on the step
        // size.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing the dead before emitting frees their room for this step's new particles, which
    // first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    // The step that reaches the duration ends the stream before it emits anything.
    if (!loop && elapsed_ >= duration) {
        playing_ = false;
        return;
    }
    if (rateOverTime > 0.f) {
        emitDebt_ += rateOverTime * dt;
        // No more than the system holds: a rate past that owes nothing to later frames.
        int n = ClampToInt(emitDebt_, 0, std::max(0, maxParticles));
        // The remainder carries over, so a rate of less than one particle per step still emits in
        // time. The debt is paid even when Emit finds too little room; those particles are not
        // made up later.
        emitDebt_ = n < maxParticles ? emitDebt_ - n : 0.f;
        Emit(n);
    }
}

void ParticleSystem::Update() {
    Simulate(world().time.deltaTime());
}

void ParticleSystem::Draw(DrawList& out, DrawContext& ctx) {
    if (particles_.empty()) return;
    // The comparison is by value, so editing the public colour list is enough to get a new ramp,
    // and an unchanged list costs no rebuild.
    if (overLifeSource_ != colorOverLife) {
        overLifeSource_ = colorOverLife;
        overLife_ = colorOverLife.empty() ? Gradient{} : Gradient::FromColors(colorOverLife);
    }
    const View& view = ctx.view;
    out.UseTexture(0);
    const int segs = particleShape == ParticleShape::Square ? 4 : 10;
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float half = 0.5f * Lerp(size.x, size.y, t) * view.pixelsPerUnit;
        // Also skips sizes that have shrunk to zero or below.
        if (half <= 0.05f) continue;
        Color c = Multiply(p.color, overLife_.Evaluate(t));
        if (c.a <= 0.f) continue;
        SDL_Color sc = ToSdlColor(c);
        Vec2 center = view.ToScreen(p.position);
        // A square's corners sit on the circle of half its diagonal.
        float radius = particleShape == ParticleShape::Square ? half * 1.41421356f : half;
        // The extra 45 degrees makes an unrotated square sit with its sides level.
        float start =
            (p.rotation + (particleShape == ParticleShape::Square ? 45.f : 0.f)) * kDeg2Rad;
        int mid = out.AddVertex(center, sc);
        int first = -1, prev = -1;
        for (int i = 0; i < segs; ++i) {
            float a = start + 2 * kPi * i / segs;
            // Sine is subtracted because window y grows downwards while angles turn anticlockwise.
            int v = out.AddVertex(
                {center.x + radius * std::cos(a), center.y - radius * std::sin(a)}, sc);
            if (prev >= 0)
                out.AddTriangle(mid, prev, v);
            else
                first = v;
            prev = v;
        }
        // Closes the fan by reusing the first rim vertex: a square takes 5 vertices and 4
        // triangles, a circle 11 and 10.
        out.AddTriangle(mid, prev, first);
    }
}

}  // namespace engine
