/*
 * Gives drawables their map from local units to window pixels and a warning that cannot flood the
 * log.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Log.h"

namespace engine {

Affine2 Drawable::LocalToScreen(const View& view) const {
    const Object& o = gameObject();
    Vec2 origin = o.TransformPoint({0.f, 0.f});
    Vec2 ax = o.TransformPoint({1.f, 0.f}) - origin, ay = o.TransformPoint({0.f, 1.f}) - origin;
    Vec2 s = view.ToScreen(origin);
    float k = view.pixelsPerUnit;
    // Screen y points down, so the world y components change sign.
    return {ax.x * k, ay.x * k, -ax.y * k, -ay.y * k, s.x, s.y};
}

void Drawable::WarnOnce(const std::string& message) {
    // One flag serves the whole component, so a later, different message is dropped too.
    if (warned_) return;
    warned_ = true;
    Log::Write(std::string(TypeName()) + " on '" + gameObject().Path() + "': " + message);
}

}  // namespace engine
