#pragma once
// Lookups between colliders and the trigger objects they belong to.
namespace engine {
class Collider2D;
}
class TriggerBase;

class StealExtension {
  public:
    /// The TriggerBase on the collider's own object; false (and `trigger` null) when it has
    /// none. The trigger is owned by its object.
    static bool TryGetTriggerCompByCollider(const engine::Collider2D* col, TriggerBase*& trigger);
};
