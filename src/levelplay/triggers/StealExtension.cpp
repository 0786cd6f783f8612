/*
 * Finds the trigger beside a collider; a null collider counts as having no trigger, and the output
 * is written either way.
 */
#include "src/levelplay/triggers/StealExtension.h"

#include "engine/physics/Collider2D.h"
#include "src/levelplay/triggers/TriggerBase.h"

bool StealExtension::TryGetTriggerCompByCollider(const engine::Collider2D* col,
                                                 TriggerBase*& trigger) {
    trigger = col ? col->gameObject().GetComponent<TriggerBase>() : nullptr;
    return trigger != nullptr;
}
