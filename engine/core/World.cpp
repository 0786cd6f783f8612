/*
 * Drives the frame and the life of objects and components. Attached components wake through
 * CallAwakeEnable, wait in awaitingStart_ for Start, and are then called by RunPhase from one list
 * per phase. Destroy only queues; FlushDestroyed does the work near the end of Tick, before the
 * scene switch. Destroyed objects move to graveyard_ and are freed by DestroySceneObjects or with
 * the World. Game callbacks can change the lists while they are walked, so passes go by index and
 * leave null gaps to be removed later.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace engine {

World::World()
    : routines_(std::make_unique<RoutineScheduler>(time)),
      tweens_(std::make_unique<TweenManager>()),
      scenes_(std::make_unique<SceneManager>(*this)) {}

World::~World() {
    // Routines first: their frames may refer to components.
    routines_.reset();
    // Components are only marked destroyed here; OnDisable and OnDestroy are not called at
    // teardown.
    tweens_->KillAll();
    for (auto& o : objects_)
        for (auto& c : o->components()) c->destroyed_ = true;
}

Object& World::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    if (parent) o.SetParent(parent, false);
    return o;
}

std::vector<Object*> World::Roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

void World::Destroy(Object& o) {
    if (o.destroyed_ || std::find(toDestroy_.begin(), toDestroy_.end(), &o) != toDestroy_.end())
        return;
    toDestroy_.push_back(&o);
}

void World::Destroy(Component& c) {
    // The same component may be queued twice; the flush skips the second entry because the first
    // set destroyed_.
    if (!c.destroyed_) componentsToDestroy_.push_back(&c);
}

void World::DontDestroyOnLoad(Object& o) {
    Object* root = &o;
    while (root->parent_) root = root->parent_;
    // The flag goes on the topmost ancestor because DestroySceneObjects looks at roots only.
    root->persistent_ = true;
}

Object* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* World::FindByName(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* World::FindById(const std::string& id) const {
    if (id.empty()) return nullptr;
    for (auto& o : objects_)
        if (o->id() == id) return o.get();
    return nullptr;
}

std::size_t World::NextServiceSlot() {
    // One counter serves all worlds, so a service type has the same slot in each, and a world's
    // services_ may hold null entries for types it never set.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::RemoveSystem(System* s) {
    std::erase(systems_, s);
}

void World::ComponentAttached(Component& c) {
    // Numbers only grow, so appending keeps the phase lists in attach order.
    c.attachOrder_ = nextAttachOrder_++;
    components_.push_back(&c);
    for (auto& phase : phases_) phase.push_back(&c);
    if (loadingDepth_ == 0 && c.object_->activeInHierarchy()) CallAwakeEnable(c);
}

void World::CallAwakeEnable(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so that an Awake which activates its own object again does not run
        // twice. A disabled component still gets Awake, but no OnEnable.
        c.awoken_ = true;
        awaitingStart_.push_back(&c);
        c.Awake();
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or
    // already led to OnEnable.
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyed_ && c.object_->activeInHierarchy()) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void World::MarkDestroyed(Component& c) {
    c.destroyed_ = true;
    c.object_->MarkChanged();
    // Left as a gap: this may run in the middle of a pass over the list.
    if (c.awoken_ && !c.started_)
        std::replace(awaitingStart_.begin(), awaitingStart_.end(), &c,
                     static_cast<Component*>(nullptr));
}

void World::CallDisable(Component& c) {
    if (!c.onEnableCalled_) return;
    // Cleared first so that a nested disable cannot call OnDisable twice; each OnDisable thus
    // answers one OnEnable.
    c.onEnableCalled_ = false;
    c.OnDisable();
}

void World::Activate(Object& root) {
    if (!root.activeInHierarchy()) return;
    // Breadth first, with inactive children and all below them left out: A with children B and C,
    // and D under B, wakes as A, B, C, D. The order is fixed before any Awake runs.
    std::vector<Object*> order{&root};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (Object* ch : order[i]->children())
            if (ch->activeSelf()) order.push_back(ch);
    for (Object* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) CallAwakeEnable(*o->components_[i]);
}

void World::RunPendingStarts() {
    // Called several times a frame; only the few components woken and not yet started are
    // looked at (those disabled or inactive wait here), in the order they were attached.
    if (awaitingStart_.empty()) return;
    // Gaps must go before the sort, whose comparison dereferences every entry.
    std::erase(awaitingStart_, nullptr);
    auto byAttachOrder = [](const Component* a, const Component* b) {
        return a->attachOrder_ < b->attachOrder_;
    };
    if (!std::is_sorted(awaitingStart_.begin(), awaitingStart_.end(), byAttachOrder))
        std::sort(awaitingStart_.begin(), awaitingStart_.end(), byAttachOrder);
    bool startedAny = false;
    // The size is read again each time: a Start may wake further components, which are appended
    // and started in this same pass.
    for (std::size_t i = 0; i < awaitingStart_.size(); ++i) {
        Component* c = awaitingStart_[i];
        if (c && !c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            startedAny = true;
            c->Start();
        }
    }
    if (startedAny)
        std::erase_if(awaitingStart_, [](const Component* c) { return !c || c->started_; });
}

void World::RunPhase(int index, void (Component::*phase)()) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << index);
    std::vector<Component*>& list = phases_[index];
    // The pass's place is kept where Unpark can see it: a component put back before it moves
    // it on by one.
    std::size_t& i = cursor_[index];
    running_[index] = true;
    bool gaps = false;
    for (i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) {
            gaps = true;
            continue;
        }
        if (c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) {
            // Out of the list until it is active and enabled again (Unpark).
            c->parkedPhases_ |= bit;
            list[i] = nullptr;
            gaps = true;
            continue;
        }
        // A component not yet started keeps its place in the list and is passed over.
        if (c->started_) (c->*phase)();
        // Idle for good once the base method ran: dropped from this phase's list.
        if (c->idlePhases_ & bit) {
            // Still the entry of c even if the call put others back, since Unpark moves i along
            // with it.
            list[i] = nullptr;
            gaps = true;
        }
    }
    running_[index] = false;
    // Gaps are closed only after the pass, when no cursor depends on the positions.
    if (gaps) std::erase(list, nullptr);
}

void World::Unpark(Component& c) {
    if (c.parkedPhases_ == 0 || c.destroyed_) return;
    for (int index = 0; index < 3; ++index) {
        if ((c.parkedPhases_ & (1u << index)) == 0) continue;
        std::vector<Component*>& list = phases_[index];
        // Back in attach order: before the first live component attached after it.
        std::size_t at = 0;
        while (at < list.size() && !(list[at] && list[at]->attachOrder_ > c.attachOrder_)) ++at;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &c);
        // With the cursor at 3, an insert at 3 pushes the current component to 4 and the cursor
        // follows, so it is not called twice. The one put back now lies behind the cursor and
        // waits for the next pass; inserted further on, it would still run in this one.
        if (running_[index] && at <= cursor_[index]) ++cursor_[index];
    }
    c.parkedPhases_ = 0;
}

void World::Forget(Component& c) {
    std::erase(components_, &c);
    // Left as a gap: this may run in the middle of a pass over the list.
    for (auto& phase : phases_)
        std::replace(phase.begin(), phase.end(), &c, static_cast<Component*>(nullptr));
}

void World::ForEachComponent(const std::function<void(Component&)>& fn) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) fn(*c);
    }
}

void World::SendApplicationPause(bool p) {
    ForEachComponent([p](Component& c) { c.OnApplicationPause(p); });
}

void World::SendApplicationFocus(bool f) {
    // Stored before the callbacks so that hasFocus() already agrees with what they are told.
    focused_ = f;
    ForEachComponent([f](Component& c) { c.OnApplicationFocus(f); });
}

void World::Tick(float realDelta) {
    // With a 0.02 step, an empty accumulator and normal time scale, a delta of 0.05 gives 2 steps
    // and carries 0.01 over.
    const int steps = time.BeginFrame(realDelta, paused);
    // Posted work sees this frame's clock, and anything it creates starts this frame.
    mainThread_.Drain();
    RunPendingStarts();
    if (steps > 0)
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        // While set, time.deltaTime() returns the fixed step, for components and systems alike.
        time.SetInFixedStep(true);
        RunPhase(Component::kFixedUpdatePhase, &Component::FixedUpdate);
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(time.fixedDeltaTime);
        time.SetInFixedStep(false);
        // Components made during this step get Start before the next step's FixedUpdate.
        RunPendingStarts();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFixedSteps();
    // Tick runs no more pending starts after this point, so what Update creates normally starts in
    // the next frame.
    RunPhase(Component::kUpdatePhase, &Component::Update);
    routines_->ResumeFrame();
    tweens_->Update(time.deltaTime(), time.unscaledDeltaTime());
    RunPhase(Component::kLateUpdatePhase, &Component::LateUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Frame();
    routines_->ResumeEndOfFrame();
    FlushDestroyed();
    scenes_->EndOfFrame();
    // Taken out first: a callback that posts another one leaves it for the next frame. The scene
    // switch has already happened by now.
    auto pending = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : pending) fn();
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy may queue more destroys, so this repeats until both queues are
    // empty. Each batch is moved out so that new entries do not disturb the loop.
    while (!componentsToDestroy_.empty() || !toDestroy_.empty()) {
        auto comps = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            CallDisable(*c);
            routines_->StopAllOf(c);
            MarkDestroyed(*c);
            if (c->awoken_) c->OnDestroy();
            c->kept_.clear();
            Forget(*c);
        }
        auto objs = std::move(toDestroy_);
        toDestroy_.clear();
        for (Object* o : objs)
            if (!o->destroyed_) ReallyDestroy(*o);
    }
}

void World::ReallyDestroy(Object& o) {
    // Children go first so that a parent's OnDestroy still sees nothing half-dead above it.
    auto kids = o.children_;
    // Walks a copy, because each child erases itself from children_ in Unlink.
    for (Object* k : kids) ReallyDestroy(*k);
    bool wasActive = o.activeInHierarchy();
    // Every component is disabled before the loop further down destroys the first, so an OnDisable
    // can still use its siblings.
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        if (wasActive) CallDisable(*c);
        routines_->StopAllOf(c.get());
    }
    tweens_->KillTarget(&o);
    // Systems are told while the components are not yet marked destroyed.
    for (System* s : systems_) s->OnObjectDestroyed(o);
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        MarkDestroyed(*c);
        if (c->awoken_) c->OnDestroy();
        c->kept_.clear();
    }
    o.destroyed_ = true;
    Unlink(o);
}

void World::Unlink(Object& o) {
    for (auto& c : o.components_) Forget(*c);
    if (o.parent_) std::erase(o.parent_->children_, &o);
    o.parent_ = nullptr;
    ++hierarchyVersion_;
    o.children_.clear();
    o.RefreshActiveInHierarchy();
    for (auto it = objects_.begin(); it != objects_.end(); ++it)
        if (it->get() == &o) {
            // Splicing moves the list node without freeing the object, so old pointers stay
            // readable. The iterator now belongs to graveyard_, hence the break.
            graveyard_.splice(graveyard_.end(), objects_, it);
            break;
        }
}

void World::DestroySceneObjects(const std::vector<Object*>& keep) {
    // Roots() returns a copy, which the loop needs since destroying takes objects out of objects_.
    for (Object* r : Roots())
        if (!r->persistent_ && !r->destroyed_ &&
            std::find(keep.begin(), keep.end(), r) == keep.end())
            ReallyDestroy(*r);
    toDestroy_.clear();
    // Pointers to objects destroyed earlier are invalid from here on.
    graveyard_.clear();
}

}  // namespace engine
