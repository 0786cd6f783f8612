#pragma once
// The World owns every object, runs the frame (work posted from other threads, fixed steps,
// updates, routines, tweens, late updates, end of frame) and queues structural changes
// (destroy, scene switch) to the end of the frame. Device layers (physics, drawing, input,
// audio) plug in as systems/services.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Ports.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class TweenManager;
class SceneManager;
class Resources;

/// A layer the frame calls into (physics steps, drawing). Owned by whoever registers it.
class System {
  public:
    virtual ~System() = default;
    /// Before the frame's first FixedUpdate, in frames that step (simulated state back in
    /// place of display state, so that every FixedUpdate sees what the simulation holds).
    virtual void BeforeFixedSteps() {}
    /// After every component's FixedUpdate, once per fixed step.
    virtual void FixedStep(float dt) {}
    /// After the frame's fixed steps, before any Update (display state such as interpolated
    /// poses, so that Update and LateUpdate see what will be drawn).
    virtual void AfterFixedSteps() {}
    /// After LateUpdate, before end-of-frame routines (drawing goes here).
    virtual void Frame() {}
    /// An object is about to be destroyed (its components still exist).
    virtual void OnObjectDestroyed(Object&) {}
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    /// Game time stops while paused (focus lost); real time goes on.
    bool paused = false;

    // Objects.
    /// Creates an active object at the root of the current scene, or under `parent`.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(Object& o);
    /// Destroys one component at the end of the frame.
    void Destroy(Component& c);
    /// Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(Object& o);
    /// Every live object, roots and children, in creation order.
    const std::list<std::unique_ptr<Object>>& objects() const { return objects_; }
    std::vector<Object*> Roots() const;
    /// Bumped whenever an object gains a component, a parent or a child, or loses one: a
    /// cache of the hierarchy's shape compares it to know when to look again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    Object* FindWithTag(const std::string& tag) const;
    /// First object with this name, active ones only.
    Object* FindByName(const std::string& name) const;
    /// Object by scene id (inactive included), or null.
    Object* FindById(const std::string& id) const;

    // The frame.
    /// Runs one frame of `realDelta` real seconds.
    void Tick(float realDelta);
    /// Calls Start on components that have not started (also done inside Tick).
    void RunPendingStarts();
    /// Tells every component the app was paused/resumed or lost/gained focus.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    /// The app has focus: true until a SendApplicationFocus(false), then the last one sent
    /// (for work that must wait for the player to be looking, not only be told of changes).
    bool hasFocus() const { return focused_; }

    void AddSystem(System* s) { systems_.push_back(s); }
    void RemoveSystem(System* s);

    /// Services by type (physics world, renderer, input, audio, resources...). Not owned.
    template <class T>
    void SetService(T* s) {
        const std::size_t slot = ServiceSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = s;
    }
    template <class T>
    T* Service() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    /// The game's ports (see Ports.h): providers install themselves, callers Get.
    Ports& ports() { return ports_; }
    const Ports& ports() const { return ports_; }

    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    SceneManager& scenes() { return *scenes_; }

    /// Work posted from any thread; drained at the start of every Tick.
    MainThreadQueue& mainThread() { return mainThread_; }
    /// Runs `fn` at the end of this frame, after deferred destroys (scene switches use it).
    /// Main thread only: other threads post through mainThread().
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
    /// Destroys every object that is not persistent, now (scene switch), except the roots
    /// in `keep` (the next scene, already built).
    void DestroySceneObjects(const std::vector<Object*>& keep = {});
    /// Finishes deferred destroys now.
    void FlushDestroyed();

    /// Component lifecycle entry points for the loader: call after the objects of a scene are
    /// made and their fields set.
    void Activate(Object& root);

  private:
    friend class Object;
    friend class Component;
    void ComponentAttached(Component& c);
    void CallAwakeEnable(Component& c);
    void CallDisable(Component& c);
    void MarkDestroyed(Component& c);
    // Calls `phase` (FixedUpdate, Update or LateUpdate: phase `index`) on every started,
    // active and enabled component that has work there, in attach order.
    void RunPhase(int index, void (Component::*phase)());
    // Takes a component out of the frame's lists (it was destroyed).
    void Forget(Component& c);
    // Puts a component that became active and enabled back in the phase lists it was taken
    // out of while it was not.
    void Unpark(Component& c);
    void ReallyDestroy(Object& o);
    void Unlink(Object& o);
    void ForEachComponent(const std::function<void(Component&)>& fn);

    std::list<std::unique_ptr<Object>> objects_;
    // Destroyed objects stay allocated until the scene unloads, so a stale pointer held by
    // game code reads IsDestroyed() instead of freed memory.
    std::list<std::unique_ptr<Object>> graveyard_;
    std::vector<Component*> components_;  // every live component, attach order
    // Per phase (FixedUpdate, Update, LateUpdate), the live components not yet known to be
    // idle there, in attach order (a gap once destroyed): the frame walks only these. One
    // found inactive or disabled leaves them until it is active and enabled (Unpark).
    std::vector<Component*> phases_[3];
    bool running_[3] = {false, false, false};  // a pass over that list is under way
    std::size_t cursor_[3] = {0, 0, 0};        // its place in the list
    std::vector<Object*> toDestroy_;
    std::vector<Component*> componentsToDestroy_;
    std::vector<std::function<void()>> endOfFrame_;
    MainThreadQueue mainThread_;
    std::vector<System*> systems_;
    // By the slot each service type is given on first use (asked for many times a frame:
    // an index, not a lookup by type name).
    std::vector<void*> services_;
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    Ports ports_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    LayerTable layers_;
    int loadingDepth_ = 0;
    bool focused_ = true;
    std::vector<Component*> awaitingStart_;  // woken, not started (a gap once destroyed)
    std::uint64_t nextAttachOrder_ = 0;
    std::uint64_t hierarchyVersion_ = 0;

  public:
    /// While > 0, attached components wait for Activate() instead of waking at once.
    void BeginLoading() { ++loadingDepth_; }
    void EndLoading() { --loadingDepth_; }
};

}  // namespace engine
