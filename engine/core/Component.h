#pragma once
// Components attach behaviour to objects. Lifecycle, in this order:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first FixedUpdate/Update, after every object of the scene
//              was created
//   FixedUpdate every physics step (0.02 s of game time); contact callbacks follow the step;
//              after the frame's steps, interpolated bodies take their display pose
//   Update     every frame; then routines resume; then tweens; then LateUpdate
//   OnDisable  when disabled or its object leaves the active hierarchy (routines stop)
//   OnDestroy  at the end of the frame it was destroyed in (only if Awake ran)
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Faults;

class Component {
  public:
    virtual ~Component();
    Object& gameObject() const { return *object_; }
    /// On an object yet (a component is filled in from its scene file before it is attached).
    bool attached() const { return object_ != nullptr; }
    World& world() const { return object_->world(); }
    /// The registered type name ("RopeManager"), used by scene files and messages.
    virtual const char* TypeName() const = 0;
    /// Declares the authored fields (see Reflect.h).
    virtual void Reflect(FieldVisitor&) {}
    /// Adds to `faults` what is wrong with the authored fields (see Faults.h): the invariants
    /// the component relies on, stated beside its fields. Called on loaded, not yet awake,
    /// components; reads only.
    virtual void Validate(Faults&) const {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    /// Destroyed (or its object was); the memory stays valid until the scene unloads.
    bool destroyed() const { return destroyed_; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reaching one of these three means the component does nothing in that part of the
    // frame (an override never gets here): the world then stops calling it there, which
    // spares a virtual call per component per phase on scenes full of art.
    virtual void FixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
    virtual void Update() { idlePhases_ |= kIdleUpdate; }
    virtual void LateUpdate() { idlePhases_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Contacts, dispatched after each physics step to components of both objects.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

    // Routines owned by this component.
    /// Runs `r` until its first suspension; returns a handle (empty when it finished at once
    /// or the object is inactive, in which case the routine does not run).
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle& h);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle h) const;

    /// Keeps `c` (a port installed by this component, a signal connection) until this
    /// component is destroyed, right after its OnDestroy.
    void KeepUntilDestroyed(Connection c) { kept_.push_back(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    // The frame's phases; bit (1 << phase) of idlePhases_ marks the base method reached.
    static constexpr int kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2;
    static constexpr std::uint8_t kIdleFixedUpdate = 1 << kFixedUpdatePhase,
                                  kIdleUpdate = 1 << kUpdatePhase,
                                  kIdleLateUpdate = 1 << kLateUpdatePhase;
    std::uint8_t idlePhases_ = 0;
    std::uint8_t parkedPhases_ = 0;  // phase lists it left while inactive or disabled
    std::uint64_t attachOrder_ = 0;  // set by the world: starts run in this order
    std::vector<Connection> kept_;
};

/// Declares TypeName for a component class.
#define ZORVIK_COMPONENT(Name)                      \
  public:                                           \
    static constexpr const char* kTypeName = #Name; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }                                               \
                                                    \
  private:

template <class T>
void FieldVisitor::Ref(const char* name, T*& ptr) {
    RefSlot slot;
    if constexpr (std::is_same_v<T, Object>) {
        slot.expected = "object";
        slot.bind = [&ptr](Object* o) {
            ptr = o;
            return true;
        };
        slot.get = [&ptr]() { return ptr; };
    } else {
        slot.expected = T::kTypeName;
        slot.bind = [&ptr](Object* o) {
            ptr = o ? o->GetComponent<T>() : nullptr;
            return o == nullptr || ptr != nullptr;
        };
        slot.get = [&ptr]() -> Object* { return ptr ? &ptr->gameObject() : nullptr; };
    }
    RefField(name, slot);
}

template <class T>
void FieldVisitor::RefList(const char* name, std::vector<T*>& list) {
    RefListSlot slot;
    slot.resize = [&list](std::size_t n) { list.assign(n, nullptr); };
    slot.size = [&list]() { return list.size(); };
    if constexpr (std::is_same_v<T, Object>) {
        slot.expected = "object";
        slot.bind = [&list](std::size_t i, Object* o) {
            list[i] = o;
            return true;
        };
        slot.get = [&list](std::size_t i) { return list[i]; };
    } else {
        slot.expected = T::kTypeName;
        slot.bind = [&list](std::size_t i, Object* o) {
            list[i] = o ? o->GetComponent<T>() : nullptr;
            return o == nullptr || list[i] != nullptr;
        };
        slot.get = [&list](std::size_t i) -> Object* {
            return list[i] ? &list[i]->gameObject() : nullptr;
        };
    }
    RefListField(name, slot);
}

}  // namespace engine
