/*
 * Forwards to the Box2D body while there is one, and otherwise uses stored velocities or the
 * object's transform. Enabling and disabling attach and detach the component at the physics world.
 * Angles are degrees here and radians in Box2D, so they are converted on each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr EnumName kBodyTypeNames[] = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
constexpr EnumName kInterpolationNames[] = {{"None", 0}, {"Interpolate", 1}};
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The world lists bodies by raw pointer, so its references must go before this memory does.
    if (PhysicsWorld* p = linkedPhysics()) p->Forget(*this);
}

void Rigidbody2D::Reflect(FieldVisitor& v) {
    v.Enum("bodyType", bodyType, kBodyTypeNames);
    v.Field("mass", mass, FieldRange{0.f, WorldLimits::kMaxAmount, true});
    v.Field("linearDrag", linearDrag, kAmountRange);
    v.Field("angularDrag", angularDrag, kAmountRange);
    v.Field("gravityScale", gravityScale,
            FieldRange{-WorldLimits::kMaxAmount, WorldLimits::kMaxAmount});
    v.Field("freezeRotation", freezeRotation);
    v.Enum("interpolation", interpolation, kInterpolationNames);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* p = physics()) p->Attach(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* p = linkedPhysics()) p->Detach(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Stored even with a body, because velocity() reads this copy whenever body_ is null.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // 180 degrees per second reaches Box2D as about 3.14 radians per second.
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return gameObject().position2D();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : gameObject().rotation();
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!body_) {
        gameObject().SetPosition(p);
        return;
    }
    // Only the request is recorded, so position() does not change yet; a second call before the
    // step replaces the target.
    moving_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

}  // namespace engine
