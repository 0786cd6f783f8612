#pragma once
// Orthographic camera: looks down the z axis at its object's x, y.
#include "engine/core/Component.h"
#include "engine/render/View.h"

namespace engine {

class Screen;

/// Part of the game rect, normalised: x, y from its bottom-left corner, w, h its size.
struct NormalizedRect {
    float x = 0.f, y = 0.f, w = 1.f, h = 1.f;
};

class Camera : public Component {
    ZORVIK_COMPONENT(Camera)
  public:
    /// Half the visible height, world units (values at or below 0 count as 0.001).
    float orthographicSize = 5.f;
    /// Fills the viewport before anything is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    NormalizedRect viewport;

    void Reflect(FieldVisitor& v) override;

    /// The camera tagged "MainCamera" (active and enabled), else the first active one; null
    /// when the world has none.
    static Camera* main(World& world);
    /// Viewport width over height.
    float aspect() const;
    /// World point to window pixels (origin top-left, y down) through the Screen's game rect.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// Window pixels to a world point.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    /// This frame's mapping on `screen`.
    View ViewOn(const Screen& screen) const;
    /// The mapping on the world's Screen service (a 540 x 960 window when there is none).
    View view() const;
};

}  // namespace engine
