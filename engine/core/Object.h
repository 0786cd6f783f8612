#pragma once
// Scene objects: a name, tag, layer, active flag, a 2D transform (with z for sorting) and
// components. Objects are owned by the World; destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class World;

class Object {
  public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    /// Id from the scene file ("" for objects made at run time); references use it.
    const std::string& id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    std::string tag;
    int layer = 0;
    /// Unique for the process; never reused.
    std::uint64_t serial() const { return serial_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Re-parents; keeps the world position when `keepWorld`.
    void SetParent(Object* p, bool keepWorld = true);
    /// Child by name path "a/b/c", or null.
    Object* Find(const std::string& path) const;
    /// "Root/Child/Name".
    std::string Path() const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    /// The object and every parent are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    /// Survives scene loads.
    bool persistent() const;

    // Transform. Positions in world units, rotation in degrees about z.
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        TransformWritten();
    }
    void SetLocalRotation(float deg) {
        localRotation_ = deg;
        TransformWritten();
    }
    void SetLocalScale(Vec2 s) {
        localScale_ = s;
        TransformWritten();
    }
    Vec3 position() const;
    Vec2 position2D() const { return position().xy(); }
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3{p, position().z}); }
    float rotation() const;
    void SetRotation(float deg);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// Bumped on every transform write of this object or a parent: physics uses it to tell
    /// a moved body from a simulated one.
    std::uint64_t transformVersion() const;

    /// Bumped on every change of this object's own transform, activity, list of components or
    /// their enabled state, and by components whose fields others keep results of (MarkChanged):
    /// a UI layout is redone only when an element's count moved since it was made.
    std::uint64_t changeVersion() const { return changeVersion_; }
    void MarkChanged() { ++changeVersion_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// Adds an already made component (the scene loader uses it).
    Component& AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    void TransformWritten() {
        ++transformVersion_;
        ++changeVersion_;
    }
    Component& Attach(std::unique_ptr<Component> c);
    void PropagateActivation(bool nowActive);
    // Brings the cached activity of this object and its subtree in line with its parents'.
    void RefreshActiveInHierarchy();
    // The point conversions with this object's world position already in hand, so that a
    // child's position reads its parent's once (not twice a level, which doubles per level).
    Vec2 TransformPointAt(Vec2 worldPosition, Vec2 local) const;
    Vec2 InverseTransformPointAt(Vec2 worldPosition, Vec2 world) const;
    // World position, rotation and scale in one walk up the parents (reading each parent's
    // rotation and scale afresh at every level makes the walk quadratic in the depth).
    void WorldPose(Vec3& position, float& rotation, Vec2& scale) const;

    World& world_;
    std::string name_;
    std::string id_;
    std::uint64_t serial_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // activeSelf_ of this object and every parent, kept on each change: the frame asks it of
    // every component several times a frame.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0.f;
    Vec2 localScale_{1.f, 1.f};
    std::uint64_t transformVersion_ = 0;
    std::uint64_t changeVersion_ = 0;
    // The world pose of the last walk, kept while neither a transform on the way up nor the
    // hierarchy changed: the rope and the physics ask the same objects many times a step.
    struct KeptPose {
        Vec3 position;
        float rotation = 0.f;
        Vec2 scale{1.f, 1.f};
        std::uint64_t transforms = 0, hierarchy = 0;
        bool known = false;
    };
    mutable KeptPose pose_;
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Object* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
