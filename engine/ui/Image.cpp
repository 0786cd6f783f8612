/*
 * Turns an image's fields into triangles and rebuilds them only when something they depend on has
 * changed. Populate skips what would be invisible, resolves the texture and takes a snapshot of
 * the fields, tint, rectangle and placement. A snapshot equal to the last one replays the cached
 * mesh; otherwise Build runs between the mesh's Begin and End. Build passes a simple image to the
 * shape builder and a sliced one to PopulateSliced. A new field that affects the triangles must
 * also join Look, its comparison and the snapshot, or edits to it will not show.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/TextureStore.h"

namespace engine {

void Image::Reflect(FieldVisitor& v) {
    ReflectGraphic(v);
    v.Enum("shape", shape, kSpriteShapeNames);
    v.Field("cornerRadius", cornerRadius);
    v.Field("points", points);
    v.Field("gradient", gradient);
    v.Field("colorBottom", colorBottom);
    v.Field("outline", outline);
    v.Field("outlineWidth", outlineWidth);
    v.Field("texture", texture);
    v.Enum("imageType", imageType, kImageTypeNames);
    v.Field("border", border);
    v.Field("borderScale", borderScale);
}

// Stops at the first problem, so `error` names one field at a time and is left untouched on
// success. The checks on negative borders and on borderScale apply to simple images too.
bool Image::Validate(std::string& error) const {
    if (shape == SpriteShape::Polygon && points.size() < 3) {
        error = "field 'points': a polygon needs at least 3 points, got " +
                std::to_string(points.size());
        return false;
    }
    if (imageType == ImageType::Sliced && texture.empty()) {
        error = "field 'imageType': a sliced image needs a texture";
        return false;
    }
    if (imageType == ImageType::Sliced && border.size() != 4) {
        error = "field 'border': expected [left, bottom, right, top], got " +
                std::to_string(border.size()) + " numbers";
        return false;
    }
    for (float b : border)
        if (b < 0.f) {
            error = "field 'border': borders cannot be negative";
            return false;
        }
    if (borderScale <= 0.f) {
        error = "field 'borderScale': must be above 0";
        return false;
    }
    if (outlineWidth < 0.f) {
        error = "field 'outlineWidth': cannot be negative";
        return false;
    }
    return true;
}

// Exact float comparison is enough: a needless mismatch costs one rebuild, while a tolerance would
// let slow movement go undrawn.
bool Image::Look::operator==(const Look& o) const {
    const Affine2 &a = place, &b = o.place;
    return shape == o.shape && cornerRadius == o.cornerRadius && outlineWidth == o.outlineWidth &&
           borderScale == o.borderScale && fade == o.fade && points == o.points &&
           border == o.border && gradient == o.gradient && imageType == o.imageType &&
           color == o.color && colorBottom == o.colorBottom && outline == o.outline &&
           tint == o.tint && texture == o.texture && rect == o.rect && a.a == b.a && a.b == b.b &&
           a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

void Image::Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) {
    const Vec2 size = node.rect.size();
    if (size.x <= 0.f || size.y <= 0.f) return;
    // A ring (an outline round a clear fill) is drawn; a clear fill without one is not.
    const bool ring = outlineWidth > 0.f && outline.a * node.tint.a * fade > 0.f;
    if (FinalColor(node).a <= 0.f && !ring) return;
    TextureId tex = 0;
    if (!texture.empty()) {
        std::string err;
        tex = ctx.textures.LoadPng(texture, err);  // a failure is logged once by the store
    }
    // Filled by position in Look's declaration order; two swapped floats would still compile. The
    // placement includes the map to window pixels, so moving the element or rescaling the window
    // also forces a rebuild.
    Look now{shape,     cornerRadius, outlineWidth, borderScale,
             fade,      points,       border,       gradient,
             imageType, color,        colorBottom,  outline,
             node.tint, tex,          node.rect,    Compose(ctx.toPixels, node.toCanvas)};
    if (cached_ && now == last_) {
        mesh_.AppendTo(out);
        return;
    }
    mesh_.Begin(out);
    Build(out, ctx, node, tex);
    mesh_.End(out);
    last_ = std::move(now);
    cached_ = true;
}

void Image::Build(DrawList& out, const UIDrawContext& ctx, const UINode& node, TextureId tex) {
    const Vec2 size = node.rect.size();
    if (imageType == ImageType::Sliced) {
        // Populate does not call Validate and the fields can change at run time, so the border
        // count is checked again before PopulateSliced indexes all four. Without a texture a
        // sliced image draws nothing.
        if (tex && border.size() == 4) PopulateSliced(out, ctx, node, tex);
        return;
    }
    sprite_.shape = shape;
    sprite_.cornerRadius = cornerRadius;
    sprite_.fill = color;
    sprite_.gradient = gradient;
    sprite_.fillBottom = colorBottom;
    sprite_.outline = outline;
    sprite_.outlineWidth = outlineWidth;
    sprite_.points.clear();
    if (shape == SpriteShape::Polygon) {
        if (points.size() < 3) return;
        // Fractions become offsets from the rectangle's centre: (0.25, 1) in a 200 x 100 rectangle
        // gives (-50, 50).
        for (Vec2 p : points)
            sprite_.points.push_back({(p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y});
    }
    ShapeStyle style;
    style.tint = node.tint;
    // The sprite holds the unfaded colors, so the fade has to travel in the tint.
    style.tint.a *= fade;
    style.texture = tex;
    const Vec2 c = node.rect.center();
    // The shape is built around the origin, so the shift to the rectangle's centre applies first,
    // then the element's map, then the one to pixels.
    const Affine2 place = Compose(Compose(ctx.toPixels, node.toCanvas), {1, 0, 0, 1, c.x, c.y});
    BuildShape(sprite_, size, place, style, out);
}

void Image::PopulateSliced(DrawList& out, const UIDrawContext& ctx, const UINode& node,
                           TextureId id) {
    // At least 1, as both sizes are divisors for the texture coordinates below.
    const float tw = static_cast<float>(std::max(1, ctx.textures.width(id)));
    const float th = static_cast<float>(std::max(1, ctx.textures.height(id)));
    const UIRect r = node.rect;
    const Vec2 size = r.size();
    float left = border[0] * borderScale, bottom = border[1] * borderScale;
    float right = border[2] * borderScale, top = border[3] * borderScale;
    // Borders wider than the rectangle shrink together rather than overlap.
    if (left + right > size.x) {
        // Borders of 60 and 60 in a width of 80 get k = 2/3 and become 40 each, leaving no middle.
        // The width is above 0 here, so the sum is too.
        const float k = size.x / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > size.y) {
        const float k = size.y / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {r.min.x, r.min.x + left, r.max.x - right, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + bottom, r.max.y - top, r.max.y};
    // Taken from the authored borders, not the scaled or shrunken ones: those change only how
    // large a border is drawn. A border of 16 in a texture 64 wide cuts at 0.25 and 0.75.
    const float us[4] = {0.f, border[0] / tw, 1.f - border[2] / tw, 1.f};
    // Texture v runs downward while canvas y runs upward, so the bottom row takes v = 1.
    const float vs[4] = {1.f, 1.f - border[1] / th, border[3] / th, 0.f};
    const Affine2 m = Compose(ctx.toPixels, node.toCanvas);
    const SDL_Color c = ToSdlColor(FinalColor(node));
    out.UseTexture(id);
    int idx[4][4];
    // Sixteen vertices shared by the nine cells; j counts rows from the bottom, i columns from the
    // left.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            idx[j][i] = out.AddVertex(m.Apply({xs[i], ys[j]}), c, {us[i], vs[j]});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border, or borders that fill the rectangle, leave a band without area.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.AddTriangle(idx[j][i], idx[j][i + 1], idx[j + 1][i + 1]);
            out.AddTriangle(idx[j][i], idx[j + 1][i + 1], idx[j + 1][i]);
        }
    // Back to id 0, which Populate uses for no texture, so later triangles do not inherit this
    // one.
    out.UseTexture(0);
}

}  // namespace engine
