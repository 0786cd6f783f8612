#pragma once
// Fills an element's rectangle with a shape, a picture or a plain colour.
//
// Scene JSON fields (all optional):
//   color        fill colour, "#RRGGBB(AA)" or [r, g, b(, a)]; also tints a texture
//   shape        "rect" | "roundRect" | "circle" | "ellipse" | "polygon" | "capsule", sized to
//                the rectangle (a circle takes the shorter side)
//   cornerRadius roundRect corner radius, canvas units
//   points       polygon corners as fractions of the rectangle ([0, 0] bottom-left .. [1, 1]
//                top-right), at least 3, either winding
//   gradient     true: the fill fades from `color` (top) to `colorBottom` (bottom)
//   colorBottom  colour
//   outline      edge colour, drawn inside the shape; outlineWidth canvas units (0 = none);
//                with a clear `color` the image is a ring
//   texture      PNG asset path drawn over the shape's bounds, tinted by `color`
//   imageType    "simple" | "sliced": sliced keeps the texture's borders at their size and
//                stretches the middle (panels from small pictures)
//   border       [left, bottom, right, top] texture pixels kept unstretched (sliced)
//   borderScale  canvas units per texture pixel of the border (1)
//   raycastTarget true (default): takes the touches landing on it
// Example: {"type": "Image", "shape": "roundRect", "cornerRadius": 36, "color": "#FFF4DC",
//           "outline": "#6B4F33", "outlineWidth": 6}
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/CachedMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1 };

inline constexpr EnumName kImageTypeNames[] = {{"simple", 0}, {"sliced", 1}};

class Image : public Graphic {
    ZORVIK_COMPONENT(Image)
  public:
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 24.f;
    std::vector<Vec2> points;
    bool gradient = false;
    Color colorBottom{1.f, 1.f, 1.f, 1.f};
    Color outline{0.f, 0.f, 0.f, 1.f};
    float outlineWidth = 0.f;
    std::string texture;
    ImageType imageType = ImageType::Simple;
    std::vector<float> border;
    float borderScale = 1.f;

    void Reflect(FieldVisitor& v) override;
    void Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) override;
    /// False with `error` set when the image cannot be drawn as authored.
    bool Validate(std::string& error) const;

  private:
    /// Everything the triangles depend on: an unchanged look copies last frame's.
    struct Look {
        SpriteShape shape;
        float cornerRadius, outlineWidth, borderScale, fade;
        std::vector<Vec2> points;
        std::vector<float> border;
        bool gradient;
        ImageType imageType;
        Color color, colorBottom, outline, tint;
        TextureId texture;
        UIRect rect;
        Affine2 place;
        bool operator==(const Look& o) const;
    };
    void Build(DrawList& out, const UIDrawContext& ctx, const UINode& node, TextureId tex);
    void PopulateSliced(DrawList& out, const UIDrawContext& ctx, const UINode& node, TextureId id);

    Sprite sprite_;  // the shape as drawn, kept to reuse its memory
    Look last_{};
    bool cached_ = false;
    CachedMesh mesh_;
};

}  // namespace engine
