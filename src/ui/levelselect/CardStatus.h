#pragma once
// How a level card shows its level: won already, the one to play next, or not reached yet.
// The numbers index the card's looks.
#include "engine/core/Reflect.h"

enum class CardStatus { Passed = 0, Playing = 1, Lock = 2 };

/// The authored names of a card's status.
inline constexpr engine::EnumName kCardStatusNames[] = {{"Passed", 0}, {"Playing", 1}, {"Lock", 2}};

/// "Passed", "Playing", "Lock" ("?" for a value outside the three).
inline const char* CardStatusName(CardStatus s) {
    switch (s) {
        case CardStatus::Passed:
            return "Passed";
        case CardStatus::Playing:
            return "Playing";
        case CardStatus::Lock:
            return "Lock";
    }
    return "?";
}
