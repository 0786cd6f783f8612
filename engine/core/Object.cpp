/*
 * Keeps the object tree consistent as parents, activity, transforms and components change. Objects
 * store local transforms; world values come from walking up the parents, and WorldPose reuses its
 * last result while two version counters stand still, so a transform or parent write must bump one
 * of them. Activity changes in two passes: cached flags are refreshed through the subtree first,
 * then PropagateActivation has the World call the components, which therefore read flags already
 * up to date.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> gNextSerial{1};
}

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), serial_(gNextSerial++) {}

Object::~Object() = default;

// Relies on the parent's cached flag being right already, so it writes its own before going down
// to the children. Enabled components are unparked only on the change from inactive to active.
void Object::RefreshActiveInHierarchy() {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (activeInHierarchy_ && !was)
        for (auto& c : components_)
            if (c->enabled_) world_.Unpark(*c);
    for (Object* child : children_) child->RefreshActiveInHierarchy();
}

bool Object::persistent() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    ++changeVersion_;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void Object::PropagateActivation(bool nowActive) {
    // Parents first on activation (a child's Awake may look up its parent's components);
    // the same order on deactivation keeps the written order simple and testable.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Indexed, with size() read afresh, because these calls may attach components and
        // reallocate the vector; ones added meanwhile are reached too.
        Component& c = *components_[i];
        if (nowActive)
            world_.CallAwakeEnable(c);
        else
            world_.CallDisable(c);
    }
    if (!nowActive)
        for (auto& c : components_) world_.routines().StopAllOf(c.get());
    // A copy, since a component's call may re-parent a child and change children_ during the loop.
    // A child switched off itself was inactive before and stays so, hence the skip.
    auto kids = children_;
    for (Object* child : kids)
        if (child->activeSelf_) child->PropagateActivation(nowActive);
}

void Object::SetParent(Object* p, bool keepWorld) {
    if (p == parent_ || p == this) return;
    for (Object* a = p; a; a = a->parent_)
        if (a == this) return;  // would make a cycle
    // Read while the old parent is still linked; afterwards the same calls would measure from the
    // new one.
    Vec3 wp = position();
    float wr = rotation();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    // Without this a kept pose could pass as current when the old and new parents' version sums
    // happen to be equal.
    ++world_.hierarchyVersion_;
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
    }
    // Without keepWorld no setter has run, yet the world pose may have moved, so the write is
    // counted here.
    TransformWritten();
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

Object* Object::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Siblings may share a name: for "a/b" with two children "a", the second is tried when the
    // first has no "b".
    for (Object* c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c;
        if (Object* r = c->Find(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    Vec3 p;
    float r;
    Vec2 s;
    WorldPose(p, r, s);
    return p;
}

void Object::WorldPose(Vec3& position, float& rotation, Vec2& scale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        scale = localScale_;
        return;
    }
    // Versions only grow, so their sum up the parents moves with any write on the way; a new
    // parent moves the hierarchy's.
    const std::uint64_t transforms = transformVersion(), hierarchy = world_.hierarchyVersion();
    if (pose_.known && pose_.transforms == transforms && pose_.hierarchy == hierarchy) {
        position = pose_.position;
        rotation = pose_.rotation;
        scale = pose_.scale;
        return;
    }
    // The parent's pose, then this object's place in it: the same sums and products, in the
    // same order, as TransformPointAt, rotation() and lossyScale() make.
    parent_->WorldPose(position, rotation, scale);
    // For a parent at (10, 0) turned 180 degrees with scale 2, local (3, 0) is scaled to (6, 0),
    // turned to (-6, 0) and lands at (4, 0). Position is computed first because rotation and scale
    // must still hold the parent's values.
    const Vec2 scaled{localPosition_.x * scale.x, localPosition_.y * scale.y};
    position = {position.xy() + Rotate(scaled, rotation), position.z + localPosition_.z};
    rotation = rotation + localRotation_;
    scale = {scale.x * localScale_.x, scale.y * localScale_.y};
    pose_ = {position, rotation, scale, transforms, hierarchy, true};
}

void Object::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
    } else {
        Vec3 pp;
        float pr;
        Vec2 ps;
        parent_->WorldPose(pp, pr, ps);
        // Undoes WorldPose's steps in reverse: subtract the parent's position, turn back, divide
        // by its scale. A zero scale cannot be undone, so that local coordinate becomes 0.
        const Vec2 d = Rotate(p.xy() - pp.xy(), -pr);
        const Vec2 local{ps.x != 0.f ? d.x / ps.x : 0.f, ps.y != 0.f ? d.y / ps.y : 0.f};
        localPosition_ = {local, p.z - pp.z};
    }
    TransformWritten();
}

float Object::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Object::SetRotation(float deg) {
    localRotation_ = parent_ ? deg - parent_->rotation() : deg;
    TransformWritten();
}

Vec2 Object::lossyScale() const {
    if (!parent_) return localScale_;
    Vec2 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y};
}

Vec2 Object::TransformPoint(Vec2 local) const {
    return TransformPointAt(position().xy(), local);
}

Vec2 Object::InverseTransformPoint(Vec2 world) const {
    return InverseTransformPointAt(position().xy(), world);
}

Vec2 Object::TransformPointAt(Vec2 worldPosition, Vec2 local) const {
    Vec2 s = lossyScale();
    Vec2 scaled{local.x * s.x, local.y * s.y};
    return worldPosition + Rotate(scaled, rotation());
}

Vec2 Object::InverseTransformPointAt(Vec2 worldPosition, Vec2 world) const {
    Vec2 d = Rotate(world - worldPosition, -rotation());
    Vec2 s = lossyScale();
    return {s.x != 0.f ? d.x / s.x : 0.f, s.y != 0.f ? d.y / s.y : 0.f};
}

std::uint64_t Object::transformVersion() const {
    std::uint64_t v = transformVersion_;
    for (const Object* o = parent_; o; o = o->parent_) v += o->transformVersion_;
    return v;
}

Component& Object::AddComponent(std::unique_ptr<Component> c) {
    return Attach(std::move(c));
}

Component& Object::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner is set before the World hears of the component. `ref` outlives the move below
    // because only the pointer changes hands.
    ref.object_ = this;
    components_.push_back(std::move(c));
    ++world_.hierarchyVersion_;
    ++changeVersion_;
    world_.ComponentAttached(ref);
    return ref;
}

}  // namespace engine
