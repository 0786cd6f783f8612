#pragma once
// Listens to Box2D during (and between) steps: filters pairs by the layer matrix, keeps one
// entry per touching collider pair (a collider may have several fixtures) and queues the
// enter and exit events that the physics world dispatches after the step.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class ContactRecorder final : public b2ContactListener,
                              public b2ContactFilter,
                              public b2DestructionListener {
  public:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Collider2D* a;  ///< null once the collider was deleted
        Collider2D* b;
        Vec2 point;   ///< first contact point (solid enter only)
        Vec2 normal;  ///< unit normal from a towards b (solid enter only)
    };

    /// `rows` = the layer matrix rows the filter uses; not owned.
    explicit ContactRecorder(const std::array<std::uint32_t, 32>& rows) : rows_(rows) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    /// After a step: pairs that a rebuild ended and the step did not resume now exit.
    void AfterStep();
    /// The next event to dispatch, or null when none is queued. Valid until the next call;
    /// its colliders turn null if they are deleted meanwhile.
    const Event* NextEvent();
    /// Trigger pairs that were already overlapping before this step (for the stay callback).
    void StayingTriggers(std::vector<std::pair<Collider2D*, Collider2D*>>& out) const;
    /// Marks every pair as seen (after the stay callbacks).
    void ClearFresh();
    /// The two colliders have a touching pair.
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    /// Drops a collider that is being deleted from the pairs and the queued events.
    void Forget(const Collider2D* c);

  private:
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        int count;  // touching fixture contacts of this collider pair
        bool trigger;
        bool fresh;  // began since the last dispatch
        bool limbo;  // ended by a rebuild; resumes silently if the next step touches again
        bool Joins(const Collider2D* x, const Collider2D* y) const {
            return (a == x && b == y) || (a == y && b == x);
        }
        Event ExitEvent() const {
            return {trigger ? Kind::TriggerExit : Kind::CollisionExit, a, b, {}, {}};
        }
    };
    Pair* Find(const Collider2D* a, const Collider2D* b);
    void Drop(const Pair* p) { pairs_.erase(pairs_.begin() + (p - pairs_.data())); }
    /// Queues the exit of a pair, or cancels its enter when that was not dispatched yet.
    void Exit(const Pair& p);

    const std::array<std::uint32_t, 32>& rows_;
    std::vector<Pair> pairs_;
    std::vector<Event> queue_;
    std::vector<Event> inFlight_;  // being dispatched
    std::size_t cursor_ = 0;       // inFlight_[cursor_ - 1] is being dispatched
};

}  // namespace engine
