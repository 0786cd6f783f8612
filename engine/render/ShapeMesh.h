#pragma once
// Turns sprite shapes into triangles: edge loops, fills, outline rings and a one-pixel
// feather ring fading to transparent, which makes edges look smooth without multisampling.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Local units to window pixels: p' = (a x + b y + tx, c x + d y + ty).
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    /// Pixels per local unit (mean of the two axes).
    float Scale() const { return 0.5f * (std::sqrt(a * a + c * c) + std::sqrt(b * b + d * d)); }
};

/// How one sprite is drawn this frame.
struct ShapeStyle {
    Color tint{1.f, 1.f, 1.f, 1.f};
    bool flipX = false, flipY = false;
    TextureId texture = 0;
    /// Extra ring outside the edge (the material outline), local units; 0 = none.
    float glowWidth = 0.f;
    Color glowColor{0.f, 0.f, 0.f, 1.f};
};

/// The shape's edge loop at `size`, counter-clockwise, centred on the origin, local units.
/// `pixelsPerUnit` picks how finely curves are cut. Polygons with < 3 points give nothing.
void ShapeEdge(const Sprite& sprite, Vec2 size, float pixelsPerUnit, std::vector<Vec2>& out);

/// Triangles (index triples into `poly`) filling a simple polygon of either winding.
void Triangulate(const std::vector<Vec2>& poly, std::vector<int>& out);

/// Per vertex of a counter-clockwise loop, the outward offset for a distance of 1: the
/// vertex normal lengthened so both edges move by 1 (mitred up to 4 at sharp corners).
void MiterVectors(const std::vector<Vec2>& loop, std::vector<Vec2>& out);

/// The loop moved by `distance` along `miters` (outwards when positive).
void OffsetLoop(const std::vector<Vec2>& loop, const std::vector<Vec2>& miters, float distance,
                std::vector<Vec2>& out);

/// Appends `sprite` placed by `xf` to `out`.
void BuildShape(const Sprite& sprite, Vec2 size, const Affine2& xf, const ShapeStyle& style,
                DrawList& out);

}  // namespace engine
