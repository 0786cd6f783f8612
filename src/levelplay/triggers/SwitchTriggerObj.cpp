/*
 * Keeps an on/off state with a deadline and mirrors it in the scene through two object lists and a
 * picture. Touches arrive through SetSwitchTrigger, which applies a change and moves the deadline.
 * Update compares the clock with that deadline and switches off through the same call, so falling
 * back emits the same event as being switched off. Init brings the scene in line with the off
 * state.
 */
#include "src/levelplay/triggers/SwitchTriggerObj.h"

#include <algorithm>
#include <string>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/common/GameEvents.h"

namespace {

void SetAll(const std::vector<engine::Object*>& list, bool active) {
    for (engine::Object* o : list)
        if (o && !o->IsDestroyed()) o->SetActive(active);
}

}  // namespace

void SwitchTriggerObj::Reflect(engine::FieldVisitor& v) {
    ColliderTrigerObj::Reflect(v);
    v.Field("switchSpriteList", switchSpriteList);
    v.RefList("activeObjList", activeObjList);
    v.RefList("unActiveObjObjList", unActiveObjObjList);
}

void SwitchTriggerObj::Validate(engine::Faults& f) const {
    ColliderTrigerObj::Validate(f);
    const engine::Object* self = &gameObject();
    auto check = [&](const char* name, const std::vector<engine::Object*>& list,
                     const std::vector<engine::Object*>& other) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
            const engine::Object* o = list[i];
            if (!o) {
                f.Add(self, field, "names no object of the scene");
                continue;
            }
            // Walks from the switch up to the root, so an entry is faulted when it is the switch
            // or one of its ancestors.
            for (const engine::Object* p = self; p; p = p->parent())
                if (p == o)
                    f.Add(self, field,
                          "'" + o->name() +
                              (o == self ? "' is the switch itself" : "' holds the switch") +
                              ": the switch would hide itself");
            if (std::find(other.begin(), other.end(), o) != other.end())
                f.Add(self, field, "'" + o->name() + "' is in both lists");
        }
    };
    check("activeObjList", activeObjList, {});
    // Only this pass compares against the other list, so an object in both is not faulted once
    // from each side.
    check("unActiveObjObjList", unActiveObjObjList, activeObjList);
}

void SwitchTriggerObj::Awake() {
    spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    pictures_.Load(*this, switchSpriteList);
}

void SwitchTriggerObj::Init(LevelController* controller) {
    ColliderTrigerObj::Init(controller);
    isSwitchActive = false;
    offAt_ = std::numeric_limits<double>::infinity();
    // Applied directly, because SetSwitchTrigger leaves the scene alone when the state is already
    // off. No event goes out for this reset.
    SetActiveObj(false);
}

void SwitchTriggerObj::SetSwitchTrigger(bool value, bool isKeepValue) {
    // The hand and the arm call this every step while they touch: only a change of state
    // touches the scene.
    if (value != isSwitchActive) {
        isSwitchActive = value;
        SetActiveObj(value);
        GameEvents::Emit("switch", {{"object", gameObject().Path()}, {"on", value}});
    }
    // Each call replaces the deadline: a touch at 10.0 s sets 10.5, and another at 10.2 s moves it
    // to 10.7. The clock does not reach infinity, so a latched switch stays on until another call
    // changes that.
    offAt_ = value && !isKeepValue ? world().time.time() + SWITCH_OFF_TIME
                                   : std::numeric_limits<double>::infinity();
}

void SwitchTriggerObj::Update() {
    if (isSwitchActive && world().time.time() >= offAt_) SetSwitchTrigger(false, false);
}

void SwitchTriggerObj::SetActiveObj(bool value) {
    SetAll(activeObjList, value);
    SetAll(unActiveObjObjList, !value);
    pictures_.Show(spriteRenderer_, value ? 1 : 0);
}
