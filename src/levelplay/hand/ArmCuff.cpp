/*
 * Colours and places its object each LateUpdate from the rope's line. Awake stores the authored
 * colours and local pose; later frames either restore them or derive new values from them, so no
 * error builds up over time.
 */
#include "src/levelplay/hand/ArmCuff.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/levelplay/rope/RopeManager.h"

namespace {

/// `shade`'s share of `base`, channel by channel, carried over to `arm`.
engine::Color Reshade(engine::Color shade, engine::Color base, engine::Color arm) {
    auto channel = [](float s, float b, float a) {
        // Keeps the shade's ratio to the base: 0.3 on a base of 0.6 becomes 0.4 for an arm of 0.8.
        // A base near zero has no usable ratio, so the authored channel stands.
        return b > 1e-3f ? std::clamp(a * s / b, 0.f, 1.f) : s;
    };
    return {channel(shade.r, base.r, arm.r), channel(shade.g, base.g, arm.g),
            channel(shade.b, base.b, arm.b), shade.a};
}

engine::Color Times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ArmCuff::Reflect(engine::FieldVisitor& v) {
    v.Ref("rope", rope);
}

void ArmCuff::Awake() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    if (renderer_) {
        fill_ = renderer_->sprite.fill;
        outline_ = renderer_->sprite.outline;
    }
    localPosition_ = gameObject().localPosition();
    localRotation_ = gameObject().localRotation();
}

engine::Color ArmCuff::FillFor(engine::Color arm) const {
    return rope ? Reshade(fill_, rope->baseLineColor, arm) : fill_;
}

engine::Color ArmCuff::OutlineFor(engine::Color arm) const {
    return rope ? Reshade(outline_, rope->baseLineColor, arm) : outline_;
}

void ArmCuff::LateUpdate() {
    const engine::LineRenderer* line =
        rope && !rope->destroyed() ? rope->GetComponent<engine::LineRenderer>() : nullptr;
    const engine::Object* hand = gameObject().parent();
    if (!line || !hand || line->positionCount() < 2) {
        gameObject().SetLocalPosition(localPosition_);
        gameObject().SetLocalRotation(localRotation_);
        if (renderer_) {
            renderer_->sprite.fill = fill_;
            renderer_->sprite.outline = outline_;
        }
        return;
    }
    if (renderer_) {
        // The line's end colour is tinted by its overall colour, so a change to either one reaches
        // the cuff.
        const engine::Color arm = Times(line->endColor(), line->color);
        renderer_->sprite.fill = FillFor(arm);
        renderer_->sprite.outline = OutlineFor(arm);
    }
    // The last leg as drawn: from the point before the hand end (a wrap point or the shoulder)
    // to the hand.
    const int n = line->positionCount();
    const engine::Vec2 handAt = hand->position2D();
    const engine::Vec2 leg = handAt - line->GetPosition(n - 2);
    // Too short a leg has no direction, so the cuff keeps its last pose; its colours are already
    // set.
    if (leg.Length() < 1e-4f) return;
    const engine::Vec2 along = leg.Normalized();
    // Only the length of the authored offset counts: (-3, 4) puts the cuff 5 units back along the
    // leg.
    const float back = engine::Vec2{localPosition_.x, localPosition_.y}.Length();
    const engine::Vec2 at = handAt - along * back;
    gameObject().SetPosition(engine::Vec3{at, gameObject().position().z});
    // A leg along +x adds 0 degrees to the authored rotation, one straight up adds 90.
    gameObject().SetRotation(std::atan2(along.y, along.x) * engine::kRad2Deg + localRotation_);
}
