/*
 * Appends a sprite to a draw list as stacked layers: a shadow if its colour has alpha, the styled
 * shape, then a smaller top face. The order of the BuildShape calls is the stacking order. Draw
 * only supplies the camera's transform and a white tint; DrawAt does the work and takes its size
 * from DrawnSize.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/TextureStore.h"

namespace engine {

namespace {

// The shape alone in one colour: no gradient, outline or texture (shadows and top faces).
Sprite Flat(const Sprite& s, Color c) {
    Sprite f;
    f.shape = s.shape;
    f.size = s.size;
    f.cornerRadius = s.cornerRadius;
    f.points = s.points;
    f.fill = c;
    return f;
}

// `xf` with its origin moved by `local` (local units).
Affine2 Moved(Affine2 xf, Vec2 local) {
    xf.tx += xf.a * local.x + xf.b * local.y;
    xf.ty += xf.c * local.x + xf.d * local.y;
    return xf;
}

}  // namespace

void SpriteRenderer::Reflect(FieldVisitor& v) {
    sprite.Reflect(v);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("sortingOrder", sortingOrder);
}

Vec2 SpriteRenderer::DrawnSize(TextureStore& textures) {
    if (sprite.texture.empty() || sprite.size.x != 0.f || sprite.size.y != 0.f) return sprite.size;
    std::string err;
    TextureId id = textures.LoadPng(sprite.texture, err);
    // The floor avoids dividing by zero. A 200 x 100 picture at 100 pixels per unit is 2 x 1; one
    // that fails to load counts as 1 x 1.
    float ppu = std::max(sprite.pixelsPerUnit, 1e-3f);
    return id ? Vec2{textures.width(id) / ppu, textures.height(id) / ppu} : Vec2{1.f, 1.f};
}

void SpriteRenderer::Draw(DrawList& out, DrawContext& ctx) {
    DrawAt(out, ctx.textures, LocalToScreen(ctx.view), {1.f, 1.f, 1.f, 1.f});
}

void SpriteRenderer::DrawAt(DrawList& out, TextureStore& textures, const Affine2& localToPixels,
                            Color tint) {
    std::string err;
    if (!sprite.Validate(err)) {
        WarnOnce(err + "; nothing drawn");
        return;
    }
    ShapeStyle style;
    style.tint = Multiply(color, tint);
    style.flipX = flipX;
    style.flipY = flipY;
    if (!sprite.texture.empty()) style.texture = textures.LoadPng(sprite.texture, err);
    Vec2 size = DrawnSize(textures);
    if (float w = material.GetFloat("_OutlineWidth"); w > 0.f) {
        // The property is a fraction of the shorter side: 0.05 on a 4 x 2 sprite gives 0.1 local
        // units.
        style.glowWidth = w * std::min(std::abs(size.x), std::abs(size.y));
        style.glowColor = material.GetColor("_OutlineColor", {0.f, 0.f, 0.f, 1.f});
    }
    const Affine2& xf = localToPixels;
    if (sprite.shadow.a > 0.f)
        BuildShape(Flat(sprite, sprite.shadow), size, Moved(xf, sprite.shadowOffset),
                   {.tint = style.tint}, out);
    BuildShape(sprite, size, xf, style, out);
    if (sprite.topFace.a > 0.f && sprite.shape != SpriteShape::Polygon) {
        // Capping the inset at a quarter of the shorter side keeps the face's size from going
        // negative. The face ends i below the top and 2i above the bottom: on a 4 x 2 sprite an
        // inset of 0.5 leaves 3 x 0.5, moved up by 0.25.
        const float i =
            std::clamp(sprite.topInset, 0.f, 0.25f * std::min(std::abs(size.x), std::abs(size.y)));
        Sprite face = Flat(sprite, sprite.topFace);
        face.cornerRadius = std::max(0.f, sprite.cornerRadius - i);
        const Vec2 faceSize{std::abs(size.x) - 2.f * i, std::abs(size.y) - 3.f * i};
        BuildShape(face, faceSize, Moved(xf, {0.f, 0.5f * i}), {.tint = style.tint}, out);
    }
}

}  // namespace engine
