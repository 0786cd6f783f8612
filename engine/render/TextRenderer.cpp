/*
 * Draws a text object as one textured quad per run. Sizes in world units become pixels through the
 * transform's scale k, TextCache lays the text out in pixels, and the result is divided by k again
 * to place it in local units. The transform then takes each corner to the window.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TextRenderer::Reflect(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Enum("alignment", alignment, kTextAlignNames);
    v.Field("bold", bold);
    v.Field("richText", richText);
    v.Field("boxSize", boxSize);
    v.Field("autoSize", autoSize);
    v.Field("minSize", minSize);
    v.Field("maxSize", maxSize);
    v.Field("sortingOrder", sortingOrder);
}

void TextRenderer::Draw(DrawList& out, DrawContext& ctx) {
    if (text.empty() || color.a <= 0.f) return;
    Affine2 xf = LocalToScreen(ctx.view);
    const float k = std::max(xf.Scale(), 1e-4f);  // pixels per local unit
    const bool boxed = boxSize.x > 0.f && boxSize.y > 0.f;
    int px = static_cast<int>(std::lround(fontSize * k));
    // FitSize works in pixels, so the limits and box are scaled too: at k = 48, sizes 0.2 to 1
    // become 10 to 48 and a 2 x 1 box becomes 96 x 48.
    if (autoSize && boxed)
        px = ctx.text.FitSize(text, static_cast<int>(std::lround(minSize * k)),
                              static_cast<int>(std::lround(maxSize * k)), boxSize.x * k,
                              boxSize.y * k, bold, richText);
    if (px < 1) return;
    // This reference points into the cache, so no other layout may be requested until the loop
    // below is done.
    const TextLayout& layout = ctx.text.Layout(text, px, bold, alignment, richText);
    if (layout.runs.empty()) return;

    // Block's top-left corner in local units.
    float w = layout.width / k, h = layout.height / k;
    float anchorX = boxed ? (alignment == TextAlign::Left    ? -boxSize.x * 0.5f
                             : alignment == TextAlign::Right ? boxSize.x * 0.5f
                                                             : 0.f)
                          : 0.f;
    float left = alignment == TextAlign::Left    ? anchorX
                 : alignment == TextAlign::Right ? anchorX - w
                                                 : anchorX - w * 0.5f;
    float top = h * 0.5f;
    // Unrotated, unmirrored text lands on whole pixels so glyphs stay crisp.
    if (xf.b == 0.f && xf.c == 0.f && xf.a > 0.f && xf.d < 0.f) {
        // The correction goes into the transform itself, so all runs shift together and keep their
        // spacing.
        Vec2 corner = xf.Apply({left, top});
        xf.tx += std::round(corner.x) - corner.x;
        xf.ty += std::round(corner.y) - corner.y;
    }
    for (const TextRun& r : layout.runs) {
        out.UseTexture(r.texture);
        SDL_Color c = ToSdlColor(r.ColorWith(color));
        float x0 = left + r.x / k, x1 = left + (r.x + r.w) / k;
        // Run y grows downwards while local y grows upwards, hence the subtraction.
        float y0 = top - r.y / k, y1 = top - (r.y + r.h) / k;
        int a = out.AddVertex(xf.Apply({x0, y0}), c, {0.f, 0.f});
        int b = out.AddVertex(xf.Apply({x1, y0}), c, {1.f, 0.f});
        int d = out.AddVertex(xf.Apply({x1, y1}), c, {1.f, 1.f});
        int e = out.AddVertex(xf.Apply({x0, y1}), c, {0.f, 1.f});
        out.AddTriangle(a, b, d);
        out.AddTriangle(a, d, e);
    }
    // Leaves no run's texture selected for whatever is appended next.
    out.UseTexture(0);
}

}  // namespace engine
