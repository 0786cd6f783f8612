#pragma once
// A picture to draw: an authored vector shape, optionally carrying a PNG texture mapped onto
// the shape's bounds. A value type: renderers hold one, animators and game code swap them.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class Resources;

enum class SpriteShape {
    Rect = 0,
    RoundRect = 1,
    Circle = 2,
    Ellipse = 3,
    Polygon = 4,
    Capsule = 5
};

inline constexpr EnumName kSpriteShapeNames[] = {{"rect", 0},    {"roundRect", 1}, {"circle", 2},
                                                 {"ellipse", 3}, {"polygon", 4},   {"capsule", 5}};

struct Sprite {
    SpriteShape shape = SpriteShape::Rect;
    /// Width and height in local units (before the object's scale). A textured sprite with a
    /// size of [0, 0] takes the texture's pixels / `pixelsPerUnit`.
    Vec2 size{1.f, 1.f};
    /// Corner radius of a roundRect, local units (clamped to half the shorter side).
    float cornerRadius = 0.15f;
    /// Corners of a polygon in local units, either winding; concave shapes are fine.
    std::vector<Vec2> points;
    /// Fill colour (the top colour when `gradient` is set). Alpha 0 leaves only the outline.
    Color fill{1.f, 1.f, 1.f, 1.f};
    /// Fill fades linearly from `fill` at the top to `fillBottom` at the bottom.
    bool gradient = false;
    Color fillBottom{1.f, 1.f, 1.f, 1.f};
    /// Outline drawn inside the shape's edge; width in local units (0 = none).
    Color outline{0.f, 0.f, 0.f, 1.f};
    float outlineWidth = 0.f;
    /// A raised look, drawn with the shape: a flat shadow under it, moved by `shadowOffset`
    /// (local units), and a top face of the same shape `topInset` inside the edge on the top
    /// and sides and twice that above the bottom edge, so the front side shows below it.
    /// Alpha 0 (the default) draws no shadow or no top face; polygons get no top face.
    Color shadow{0.f, 0.f, 0.f, 0.f};
    Vec2 shadowOffset{0.12f, -0.16f};
    Color topFace{1.f, 1.f, 1.f, 0.f};
    float topInset = 0.1f;
    /// PNG asset path ("textures/hand.png"); "" = a plain shape.
    std::string texture;
    float pixelsPerUnit = 100.f;

    /// Declares the authored fields (shared by SpriteRenderer and sprite files).
    void Reflect(FieldVisitor& v);
    /// False with `error` set when the sprite cannot be drawn (a polygon with < 3 points).
    bool Validate(std::string& error) const;
};

/// Reads the sprite file "sprites/<name>.json" (the sprite fields of SpriteRenderer) into
/// `out`. False with `error` naming the file and field on any fault; `out` is then untouched.
bool LoadSprite(Resources& resources, const std::string& name, Sprite& out, std::string& error);

}  // namespace engine
