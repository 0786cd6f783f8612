#pragma once
// The result a trigger object reports to the level controller. There is no value 2.
#include <array>

#include "engine/core/Reflect.h"

enum class triggered { Win = 0, Lose = 1, SubGoal = 3 };

/// Names of the results as written in level files.
inline constexpr std::array<engine::EnumName, 3> kTriggeredNames = {
    engine::EnumName{"Win", 0}, engine::EnumName{"Lose", 1}, engine::EnumName{"SubGoal", 3}};

/// "win", "lose" or "subgoal": the result as it appears in run transcripts.
inline const char* TriggeredEventName(triggered t) {
    switch (t) {
        case triggered::Win:
            return "win";
        case triggered::Lose:
            return "lose";
        case triggered::SubGoal:
            return "subgoal";
    }
    return "unknown";
}
