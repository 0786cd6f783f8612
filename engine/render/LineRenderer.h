#pragma once
// A thick polyline with round joins and caps.
//
// Scene JSON fields: positions [[x, y], ...], useWorldSpace (true; false = positions are in
// the object's local space), startWidth, endWidth (world units), startColor, endColor,
// gradient (list of colours; overrides the two colours), gradientTimes (one per colour, else
// spread evenly), texture (PNG asset path), textureMode "stretch" | "tile", color (tint),
// edgeWidth (world units of darker edge on each side; 0 = none), edgeShade (the edge's colour
// is the line's times this), sortingOrder.
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"

namespace engine {

enum class LineTextureMode { Stretch = 0, Tile = 1 };

inline constexpr EnumName kLineTextureModeNames[] = {{"stretch", 0}, {"tile", 1}};

class LineRenderer : public Drawable {
    ZORVIK_COMPONENT(LineRenderer)
  public:
    /// Full width at the first and the last point, world units.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    /// Multiplied into the gradient.
    Color color{1.f, 1.f, 1.f, 1.f};
    /// A darker rim drawn under the line, world units on each side (0 = none); it follows the
    /// line's colours, so a line that changes colour keeps a matching edge.
    float edgeWidth = 0.f;
    float edgeShade = 0.6f;

    void Reflect(FieldVisitor& v) override;
    void Draw(DrawList& out, DrawContext& ctx) override;

    /// Resizes the point list; new points start at the origin.
    void SetPositionCount(int n);
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Sets point `i` (world or local units, see useWorldSpace). Out of range: logged, ignored.
    void SetPosition(int i, Vec2 p);
    void SetPosition(int i, Vec3 p) { SetPosition(i, p.xy()); }
    /// Point `i`, or the origin (logged) when out of range.
    Vec2 GetPosition(int i) const;
    void SetPositions(std::vector<Vec2> points) { positions_ = std::move(points); }
    const std::vector<Vec2>& positions() const { return positions_; }

    /// The colour ramp along the line's length.
    const Gradient& colorGradient() const { return gradient_; }
    void SetColorGradient(Gradient g) { gradient_ = std::move(g); }
    Color startColor() const { return gradient_.Evaluate(0.f); }
    Color endColor() const { return gradient_.Evaluate(1.f); }
    /// Makes the ramp a two-colour one from `c` to the current end colour.
    void SetStartColor(Color c) { gradient_ = Gradient::TwoColor(c, endColor()); }
    /// Makes the ramp a two-colour one from the current start colour to `c`.
    void SetEndColor(Color c) { gradient_ = Gradient::TwoColor(startColor(), c); }

    /// The texture comes from the material; other material properties are not used.
    const Material& material() const { return material_; }
    void SetMaterial(Material m) { material_ = std::move(m); }

  private:
    std::vector<Vec2> positions_;
    Gradient gradient_ = Gradient::TwoColor({1, 1, 1, 1}, {1, 1, 1, 1});
    Material material_;
    std::vector<Vec2> scratch_;
};

}  // namespace engine
