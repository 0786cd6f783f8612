#pragma once
// One change of the primary pointer (mouse or first finger), in window pixels.
#include "engine/core/Math.h"

namespace engine {

enum class PointerType { Down, Move, Up };

struct PointerEvent {
    PointerType type = PointerType::Move;
    /// Window pixels, origin top-left, y down.
    Vec2 position;
};

}  // namespace engine
