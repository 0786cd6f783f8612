#pragma once
// The mapping from world units to window pixels that one camera sets up for a frame.
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

struct View {
    /// World point at the centre of the viewport.
    Vec2 center;
    /// Window pixels per world unit.
    float pixelsPerUnit = 48.f;
    /// The camera's viewport in window pixels.
    PixelRect viewport;

    /// World point to window pixels (origin top-left, y down).
    Vec2 ToScreen(Vec2 w) const {
        return {viewport.x + viewport.w * 0.5f + (w.x - center.x) * pixelsPerUnit,
                viewport.y + viewport.h * 0.5f - (w.y - center.y) * pixelsPerUnit};
    }
    /// Window pixels to a world point.
    Vec2 ToWorld(Vec2 s) const {
        return {center.x + (s.x - viewport.x - viewport.w * 0.5f) / pixelsPerUnit,
                center.y - (s.y - viewport.y - viewport.h * 0.5f) / pixelsPerUnit};
    }
};

}  // namespace engine
