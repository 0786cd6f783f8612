/*
 * Looks over a built scene as a whole and adds each problem to one fault list, carrying on after a
 * fault so that a single run reports them together. The narrow-screen camera size is derived once
 * from the file path held by that list, then shared by the hint, room and HUD checks so they judge
 * the same screens.
 */
#include "src/devtools/LevelValidator.h"

#include <cstdio>
#include <string>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "src/devtools/EmitterCover.h"
#include "src/devtools/HudClearance.h"
#include "src/devtools/RoomCoverage.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

/// A fault unless the level has exactly one `T` (named `type`).
template <class T>
void ExactlyOne(const engine::World& world, const char* type, engine::Faults& f) {
    // `true` counts inactive objects too, which matters because the scene has not been woken. Both
    // 0 and 2 are faults, and the message gives the number.
    const std::size_t found = world.FindObjectsOfType<T>(true).size();
    if (found != 1)
        f.Add(nullptr, type, "a level needs exactly one, found " + std::to_string(found));
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

void LevelValidator::Check(const engine::World& world, engine::Faults& f) {
    ExactlyOne<LevelController>(world, "LevelController", f);
    ExactlyOne<RopeManager>(world, "RopeManager", f);
    ExactlyOne<J_TestPointer>(world, "J_TestPointer", f);
    ExactlyOne<HandControl>(world, "HandControl", f);

    // A "Goal" object without a collider passes, since the rule concerns colliders alone.
    for (auto& obj : world.objects())
        if (obj->tag == "Goal" && obj->GetComponent<engine::Collider2D>() &&
            !obj->GetComponent<TriggerBase>())
            f.Add(obj.get(), "tag", "a \"Goal\" collider needs a TriggerBase");

    const engine::Object* hint = nullptr;
    for (auto& obj : world.objects())
        if (obj->name() == "HintLine") hint = obj.get();
    if (!hint)
        f.Add(nullptr, "HintLine", "no hint path (an object named HintLine with point children)");
    else if (hint->children().size() < 2)
        f.Add(hint, "children", "a hint path needs at least 2 points");
    // Depends on the folder in the path, so the fault list must already know its file.
    const float narrow = RoomCoverage::NarrowSizeFor(f.file());
    engine::Vec2 lo, hi;
    // Without a camera there is no view to compare with and the points are skipped;
    // RoomCoverage::Check below reports the missing camera.
    if (hint && RoomCoverage::SharedView(world, narrow, lo, hi))
        for (const engine::Object* p : hint->children()) {
            // The finger follows the path: a point off some screen cannot be dragged to.
            const engine::Vec2 at = p->position2D();
            // A point exactly on the border counts as inside.
            if (at.x < lo.x || at.x > hi.x || at.y < lo.y || at.y > hi.y)
                f.Add(p, "position",
                      "(" + Num(at.x) + ", " + Num(at.y) + ") is outside the room every screen " +
                          "shows (x " + Num(lo.x) + ".." + Num(hi.x) + ", y " + Num(lo.y) + ".." +
                          Num(hi.y) + ")");
        }
    RoomCoverage::Check(world, f, narrow);
    EmitterCover::Check(world, f);
    HudClearance::Check(world, f, narrow);
}
