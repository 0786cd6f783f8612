/*
 * Turns a list of points with widths, a colour ramp and an optional texture into triangles in
 * window pixels. The setters only change stored values, and Draw rebuilds the mesh from them on
 * each call, so an edit needs no further step to show. Draw maps the points into scratch_, scales
 * the widths to match and calls BuildLine once, or twice when there is an edge, with both passes
 * reading the same points.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/LineMesh.h"
#include "engine/render/TextureStore.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
    v.Field("positions", positions_);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    // The ramp is unpacked into locals, shown to the visitor, then rebuilt from whatever the
    // locals hold afterwards, so the rebuild has to stay below the four colour fields.
    Color sc = startColor(), ec = endColor();
    std::vector<Color> colors;
    std::vector<float> times;
    // Only a ramp that two colours cannot express is written out as a list.
    if (!(gradient_ == Gradient::TwoColor(sc, ec)))
        for (auto& k : gradient_.colorKeys()) {
            Color c = gradient_.Evaluate(k.time);
            colors.push_back(c);
            times.push_back(k.time);
        }
    v.Field("startColor", sc);
    v.Field("endColor", ec);
    v.Field("gradient", colors);
    v.Field("gradientTimes", times);
    // A non-empty list wins over startColor and endColor; an empty one means the two colours are
    // the whole ramp.
    gradient_ = colors.empty() ? Gradient::TwoColor(sc, ec) : Gradient::FromColors(colors, times);
    v.Field("texture", material_.texture);
    v.Enum("textureMode", textureMode, kLineTextureModeNames);
    v.Field("color", color);
    v.Field("edgeWidth", edgeWidth);
    v.Field("edgeShade", edgeShade);
    v.Field("sortingOrder", sortingOrder);
}

// A negative count empties the list. SetPosition does not grow the list, so the count has to be
// set before the points are.
void LineRenderer::SetPositionCount(int n) {
    positions_.resize(n < 0 ? 0 : n);
}

void LineRenderer::SetPosition(int i, Vec2 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Write("LineRenderer on '" + gameObject().Path() + "': SetPosition(" +
                   std::to_string(i) + ") outside 0.." + std::to_string(positionCount() - 1) +
                   ", ignored");
        return;
    }
    positions_[i] = p;
}

Vec2 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) {
        Log::Write("LineRenderer on '" + gameObject().Path() + "': GetPosition(" +
                   std::to_string(i) + ") outside 0.." + std::to_string(positionCount() - 1));
        return {};
    }
    return positions_[i];
}

void LineRenderer::Draw(DrawList& out, DrawContext& ctx) {
    if (positions_.empty()) return;
    scratch_.clear();
    const View& view = ctx.view;
    Affine2 xf = useWorldSpace ? Affine2{} : LocalToScreen(view);
    for (Vec2 p : positions_) scratch_.push_back(useWorldSpace ? view.ToScreen(p) : xf.Apply(p));
    // Widths follow the object's scale only for local lines, as positions do.
    float k = useWorldSpace ? view.pixelsPerUnit : xf.Scale();
    LineStyle style;
    style.startWidth = std::max(startWidth, 0.f) * k;
    style.endWidth = std::max(endWidth, 0.f) * k;
    style.colors = gradient_;
    style.tint = color;
    // The rim and the body share one centre line: jogs narrower than the rim are one bend.
    style.joinLength =
        std::max(style.startWidth, style.endWidth) + 2.f * std::max(edgeWidth, 0.f) * k;
    if (!material_.texture.empty()) {
        std::string err;
        style.texture = ctx.textures.LoadPng(material_.texture, err);
        int tw = ctx.textures.width(style.texture), th = ctx.textures.height(style.texture);
        if (style.texture && textureMode == LineTextureMode::Tile && th > 0) {
            // One repeat keeps the picture's aspect across the mean width.
            style.tileLength = 0.5f * (style.startWidth + style.endWidth) * tw / th;
        }
    }
    if (edgeWidth > 0.f) {
        // With k = 100, a width of 0.1 and an edgeWidth of 0.02, the body is 10 pixels wide and
        // the rim 14, which leaves 2 showing on each side. The copied joinLength is also 10 + 4 =
        // 14.
        LineStyle edge = style;
        const float shade = std::clamp(edgeShade, 0.f, 1.f);
        edge.startWidth += 2.f * edgeWidth * k;
        edge.endWidth += 2.f * edgeWidth * k;
        edge.texture = 0;
        // Alpha is left unshaded, so the rim is as transparent as the body's tint.
        edge.tint = Color{color.r * shade, color.g * shade, color.b * shade, color.a};
        BuildLine(scratch_, edge, out);
    }
    // The body is appended after the rim so that it covers the rim's middle.
    BuildLine(scratch_, style, out);
}

}  // namespace engine
