/*
 * Color handling shared by graphics: the authored color is multiplied by the node's tint, then its
 * alpha by the run-time `fade`.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::ReflectGraphic(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

Color Graphic::FinalColor(const UINode& node) const {
    Color c = Multiply(color, node.tint);
    c.a *= fade;
    return c;
}

}  // namespace engine
