/*
 * Collects the positions and goal states of the running level into one JSON object and emits it as
 * a "step" event. Everything is reached through the Instance pointers of the hand, pointer and
 * rope, and a section whose owner is null is omitted, so readers must accept absent keys. The
 * level is only read, never changed.
 */
#include "src/devtools/StepTrace.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "src/common/GameEvents.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

// Rounds to thousandths, so 1.23456 is written as 1.235. The arithmetic is in double because a
// rounded float would widen to a long tail of digits in the JSON.
nlohmann::json Pos(engine::Vec2 p) {
    auto r = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    return nlohmann::json::array({r(p.x), r(p.y)});
}

}  // namespace

void StepTrace::FixedStep(float) {
    nlohmann::json line;
    if (const HandControl* hand = HandControl::Instance)
        line["hand"] = Pos(hand->gameObject().position2D());
    if (const J_TestPointer* pointer = J_TestPointer::Instance) {
        line["pointer"] = Pos(pointer->gameObject().position2D());
        line["target"] = Pos(pointer->targetPosition.xy());
    }
    if (const RopeManager* rope = RopeManager::Instance) {
        nlohmann::json arm = nlohmann::json::array();
        if (!rope->warpPoint.empty()) {
            // The simplified line as drawn: its points and the hand.
            for (engine::Vec2 p : rope->warpConnects) arm.push_back(Pos(p));
        } else {
            // Without warp points the arm is the straight pair of ends; an end that is null is
            // skipped, so the array may hold fewer than two points.
            if (rope->startPoint) arm.push_back(Pos(rope->startPoint->position2D()));
            if (rope->endPoint) arm.push_back(Pos(rope->endPoint->position2D()));
        }
        line["arm"] = arm;
        // Created as an array up front, so a rope without a level controller still writes an empty
        // list, not null.
        nlohmann::json goals = nlohmann::json::array();
        if (const LevelController* lc = rope->levelController)
            for (const TriggerBase* g : lc->GetAllGoal())
                if (g && !g->destroyed())
                    goals.push_back({{"object", g->gameObject().Path()},
                                     {"reached", g->beReached},
                                     {"pulled", g->beingPulled}});
        line["goals"] = goals;
    }
    GameEvents::Emit("step", std::move(line));
}
