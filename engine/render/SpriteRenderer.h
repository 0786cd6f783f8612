#pragma once
// Draws a Sprite at its object's transform.
//
// Scene JSON fields (all optional):
//   shape         "rect" | "roundRect" | "circle" | "ellipse" | "polygon" | "capsule"
//   size          [w, h] local units (circle: diameter = the shorter side)
//   cornerRadius  roundRect corner radius
//   points        polygon corners [[x, y], ...] in local units (at least 3; size unused)
//   fill          colour "#RRGGBB(AA)" or [r, g, b(, a)]; alpha 0 = outline only
//   gradient      true = fill fades from `fill` (top) to `fillBottom` (bottom)
//   fillBottom    colour
//   outline       colour of the edge line, drawn inside the shape
//   outlineWidth  local units, 0 = none
//   texture       PNG asset path mapped onto the shape's bounds; size [0, 0] = its pixels /
//                 pixelsPerUnit. A missing file logs once and draws the plain shape.
//   pixelsPerUnit texture pixels per local unit (100)
//   color         tint multiplied into everything (alpha fades the sprite)
//   flipX, flipY  mirror the picture
//   sortingOrder  lower draws first
// Example:
//   {"type": "SpriteRenderer", "shape": "roundRect", "size": [3, 0.6], "cornerRadius": 0.2,
//    "fill": "#E9D8B4", "gradient": true, "fillBottom": "#C9B48E",
//    "outline": "#6B4F33", "outlineWidth": 0.06, "sortingOrder": 2}
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
    ZORVIK_COMPONENT(SpriteRenderer)
  public:
    Sprite sprite;
    Color color{1.f, 1.f, 1.f, 1.f};
    bool flipX = false;
    bool flipY = false;
    /// This renderer's own material (outline properties; see Material.h).
    Material material;

    void Reflect(FieldVisitor& v) override;
    void Draw(DrawList& out, DrawContext& ctx) override;
    /// Appends the sprite placed by `localToPixels` (its object's local units to window
    /// pixels) and tinted by `tint` on top of `color`, wherever its object is (a UI element
    /// hosting it draws it so).
    void DrawAt(DrawList& out, TextureStore& textures, const Affine2& localToPixels, Color tint);
    /// The drawn size in local units (texture size when `sprite.size` is [0, 0]).
    Vec2 DrawnSize(TextureStore& textures);
};

}  // namespace engine
