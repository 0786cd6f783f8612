/*
 * Turns a string into textured quads in the canvas's draw list. Populate asks Shown for the
 * wrapped string and pixel size, has the text cache lay it out, places the block by its alignment
 * and emits the shadow before the text. Fitting and layout work in pixels, while placement uses
 * layout units, so sizes are multiplied by the scale on the way in and divided by it on the way
 * out. Shown keeps its last result in fit_ because wrapping and size search are costly to repeat.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/TextWrap.h"

namespace engine {

void Text::Reflect(FieldVisitor& v) {
    ReflectGraphic(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Enum("alignment", alignment, kTextAlignNames);
    v.Enum("verticalAlignment", verticalAlignment, kVerticalAlignNames);
    v.Field("bold", bold);
    v.Field("richText", richText);
    v.Field("wrap", wrap);
    v.Field("autoSize", autoSize);
    v.Field("minSize", minSize);
    v.Field("maxSize", maxSize);
    v.Field("shadowColor", shadowColor);
    v.Field("shadowOffset", shadowOffset);
}

bool Text::Validate(std::string& error) const {
    if (fontSize <= 0.f) {
        error = "field 'fontSize': must be above 0";
        return false;
    }
    if (autoSize && (minSize <= 0.f || maxSize < minSize)) {
        error = "fields 'minSize', 'maxSize': auto-size needs 0 < minSize <= maxSize";
        return false;
    }
    return true;
}

// The returned reference points into fit_ and holds only until a call with different inputs
// replaces it.
const std::string& Text::Shown(TextCache& cache, float scale, float boxW, float boxH,
                               int& pixelSize) {
    auto px = [scale](float units) {
        // Very small scales would round to zero, so a size is at least one pixel.
        return std::max(1, static_cast<int>(std::lround(units * scale)));
    };
    Fit want;
    want.fontPx = px(fontSize);
    want.minPx = px(minSize);
    // Keeps the search range from being empty even if the fields were changed after Validate.
    want.maxPx = std::max(want.minPx, px(maxSize));
    want.boxW = ClampToInt(boxW, INT_MIN, INT_MAX);
    want.boxH = ClampToInt(boxH, INT_MIN, INT_MAX);
    want.bold = bold;
    want.richText = richText;
    // A box without width gives nothing to wrap against, so the text stays as written; auto-size
    // likewise needs both dimensions.
    want.wrap = wrap && want.boxW > 0;
    want.autoSize = autoSize && want.boxW > 0 && want.boxH > 0;
    const Fit& f = fit_;
    // Public fields can change without notice, so each input is compared. Sizes are compared in
    // whole pixels, so a scale change that rounds to the same numbers reuses the result.
    if (f.text == text && f.fontPx == want.fontPx && f.minPx == want.minPx &&
        f.maxPx == want.maxPx && f.boxW == want.boxW && f.boxH == want.boxH &&
        f.bold == want.bold && f.richText == want.richText && f.wrap == want.wrap &&
        f.autoSize == want.autoSize) {
        pixelSize = f.pixelSize;
        return f.shown;
    }
    auto lines = [&](int size) {
        return want.wrap
                   ? WrapText(cache, text, size, bold, richText, static_cast<float>(want.boxW))
                   : text;
    };
    if (want.autoSize) {
        // The largest size that fits; the smallest when none does.
        int lo = want.minPx, hi = want.maxPx;
        want.pixelSize = want.minPx;
        // Binary search, wrapping afresh at each size since line breaks depend on it. From 10 to
        // 40 it tries 25; if that fits it tries 33, and if that fails, 29. It relies on larger
        // sizes not fitting once a smaller one fails.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const Vec2 m = cache.Measure(lines(mid), mid, bold, richText);
            if (m.x <= want.boxW && m.y <= want.boxH)
                want.pixelSize = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
    } else {
        want.pixelSize = want.fontPx;
    }
    want.shown = lines(want.pixelSize);
    want.text = text;
    fit_ = std::move(want);
    pixelSize = fit_.pixelSize;
    return fit_.shown;
}

void Text::Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) {
    const Color base = FinalColor(node);
    if (text.empty() || base.a <= 0.f) return;
    // The floor keeps the later divisions by the scale from hitting zero.
    const float s = std::max(ctx.scale, 1e-4f);
    const UIRect r = node.rect;
    int px = 1;
    const std::string& shown = Shown(ctx.text, s, r.size().x * s, r.size().y * s, px);
    const TextLayout& layout = ctx.text.Layout(shown, px, bold, alignment, richText);
    if (layout.runs.empty()) return;

    // The block's top-left corner in layout space.
    const float w = layout.width / s, h = layout.height / s;
    // Places the block as a whole; Layout received the alignment for the lines within it. A block
    // 80 wide centred in 0..200 starts at 60.
    const float left = alignment == TextAlign::Left    ? r.min.x
                       : alignment == TextAlign::Right ? r.max.x - w
                                                       : r.center().x - w * 0.5f;
    // Layout y grows upwards, so the top edge is the larger number: a block 40 high centred in
    // 0..100 has its top at 70.
    const float top = verticalAlignment == VerticalAlign::Top      ? r.max.y
                      : verticalAlignment == VerticalAlign::Bottom ? r.min.y + h
                                                                   : r.center().y + h * 0.5f;
    Affine2 m = Compose(ctx.toPixels, node.toCanvas);
    // Unturned, unscaled text lands on whole pixels so glyphs stay crisp.
    if (m.b == 0.f && m.c == 0.f && std::abs(m.a - s) < 1e-4f * s &&
        std::abs(m.d + s) < 1e-4f * s) {
        // Only the translation is nudged: a corner at 10.3 pixels moves everything by -0.3, so the
        // spacing between glyphs is untouched.
        const Vec2 corner = m.Apply({left, top});
        m.tx += std::round(corner.x) - corner.x;
        m.ty += std::round(corner.y) - corner.y;
    }
    // `shift` is in layout units. A non-null `only` overrides the runs' own colours, giving rich
    // text a shadow of one colour.
    auto quads = [&](Vec2 shift, const Color* only) {
        for (const TextRun& run : layout.runs) {
            out.UseTexture(run.texture);
            const SDL_Color c = ToSdlColor(only ? *only : run.ColorWith(base));
            const float x0 = left + shift.x + run.x / s, x1 = x0 + run.w / s;
            // Run offsets count downwards from the block's top, hence the subtraction in upward
            // layout space.
            const float y0 = top + shift.y - run.y / s, y1 = y0 - run.h / s;
            const int a = out.AddVertex(m.Apply({x0, y0}), c, {0.f, 0.f});
            const int b = out.AddVertex(m.Apply({x1, y0}), c, {1.f, 0.f});
            const int d = out.AddVertex(m.Apply({x1, y1}), c, {1.f, 1.f});
            const int e = out.AddVertex(m.Apply({x0, y1}), c, {0.f, 1.f});
            out.AddTriangle(a, b, d);
            out.AddTriangle(a, d, e);
        }
    };
    if (shadowColor.a > 0.f) {
        Color sc = shadowColor;
        // Ties the shadow to the text's alpha so both fade together.
        sc.a *= base.a;
        // Whole pixels keep the shadow as crisp as the text.
        const Vec2 shift{std::round(shadowOffset.x * s) / s, std::round(shadowOffset.y * s) / s};
        quads(shift, &sc);
    }
    // Drawn after the shadow so that the text covers it.
    quads({0.f, 0.f}, nullptr);
    // Leaves the last run's texture unselected for whatever is added to the list next.
    out.UseTexture(0);
}

}  // namespace engine
