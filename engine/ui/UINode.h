#pragma once
// One graphic of a canvas as the last layout placed it: what drawing and touches read.
#include "engine/core/Math.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Graphic;
class Object;

struct UINode {
    Graphic* graphic = nullptr;
    /// The element's rectangle, in its own layout space (canvas units).
    UIRect rect;
    /// That layout space to canvas units (rotations and scales about the pivots above).
    Affine2 toCanvas;
    /// Colour and alpha from the groups and controls above, the element's own included.
    Color tint{1.f, 1.f, 1.f, 1.f};
    /// Every transparency group above lets touches through to it.
    bool blocksRaycasts = true;
    /// Drawing and touches are cut to `clip` (canvas units) by a mask above.
    bool clipped = false;
    UIRect clip;
};

}  // namespace engine
