#pragma once
// The "nothing important hides" rule for lasers: no drawing of another hazard (a guard's body,
// a clock's plate) may cover a laser's emitter, where the hazards stand at the start, or the
// player cannot see where the beam comes from. An emitter is a sprite on an object whose name
// starts with "Emitter"; a hazard is an object with an obstacle's trigger on it (or on one of
// its children, when no child carries another kind of trigger), and everything drawn below
// it. Hidden drawings (inactive, disabled, a vision sprite) do not count.
namespace engine {
class Faults;
class World;
}  // namespace engine

class EmitterCover {
  public:
    /// One fault per drawing that covers an emitter: on the covering object's sortingOrder.
    static void Check(const engine::World& world, engine::Faults& faults);
};
