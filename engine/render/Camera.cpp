/*
 * Turns a camera's normalised viewport, half height and object position into a View in window
 * pixels, and picks the camera a world uses. The point conversions and the aspect ratio all go
 * through view(), which takes the world's Screen and leaves the arithmetic to ViewOn. Nothing is
 * cached, so each call sees the fields as they are now.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::Reflect(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
    // The visitor works on local copies, so the rect is put together again afterwards to take up
    // whatever it wrote.
    Vec2 pos{viewport.x, viewport.y}, size{viewport.w, viewport.h};
    v.Field("viewportPosition", pos);
    v.Field("viewportSize", size);
    viewport = {pos.x, pos.y, size.x, size.y};
}

Camera* Camera::main(World& world) {
    for (auto& o : world.objects()) {
        if (o->IsDestroyed() || o->tag != "MainCamera" || !o->activeInHierarchy()) continue;
        if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    }
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

View Camera::ViewOn(const Screen& screen) const {
    PixelRect g = screen.gameRect();
    View view;
    float x0 = std::clamp(viewport.x, 0.f, 1.f), y0 = std::clamp(viewport.y, 0.f, 1.f);
    float x1 = std::clamp(viewport.x + viewport.w, x0, 1.f);
    float y1 = std::clamp(viewport.y + viewport.h, y0, 1.f);
    // Edges are rounded, not sizes, so viewports that share an edge meet without a gap: in a game
    // rect 101 pixels wide, a split at 0.5 rounds to 51 for both sides.
    int left = g.x + static_cast<int>(std::lround(x0 * g.w));
    int right = g.x + static_cast<int>(std::lround(x1 * g.w));
    int top = g.y + static_cast<int>(std::lround((1.f - y1) * g.h));
    int bottom = g.y + static_cast<int>(std::lround((1.f - y0) * g.h));
    view.viewport = {left, top, std::max(1, right - left), std::max(1, bottom - top)};
    // A size of zero or less would divide by zero; a hair above zero keeps the maths finite.
    float size = std::max(orthographicSize, 1e-3f);
    // A viewport 960 pixels high with size 5 shows 10 units, at 96 pixels each.
    view.pixelsPerUnit = view.viewport.h / (2.f * size);
    view.center = gameObject().position2D();
    return view;
}

View Camera::view() const {
    if (const Screen* s = world().Service<Screen>()) return ViewOn(*s);
    return ViewOn(Screen{});
}

float Camera::aspect() const {
    View v = view();
    return static_cast<float>(v.viewport.w) / static_cast<float>(v.viewport.h);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return view().ToScreen(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return view().ToWorld(screen);
}

}  // namespace engine
