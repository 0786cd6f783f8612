#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/TextureStore.h"

namespace engine {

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
    float ppu = std::max(sprite.pixelsPerUnit, 1e-3f);
    return id ? Vec2{textures.width(id) / ppu, textures.height(id) / ppu} : Vec2{1.f, 1.f};
}

void SpriteRenderer::Draw(DrawList& out, DrawContext& ctx) {
    std::string err;
    if (!sprite.Validate(err)) {
        WarnOnce(err + "; nothing drawn");
        return;
    }
    ShapeStyle style;
    style.tint = color;
    style.flipX = flipX;
    style.flipY = flipY;
    if (!sprite.texture.empty()) style.texture = ctx.textures.LoadPng(sprite.texture, err);
    Vec2 size = DrawnSize(ctx.textures);
    if (float w = material.GetFloat("_OutlineWidth"); w > 0.f) {
        style.glowWidth = w * std::min(std::abs(size.x), std::abs(size.y));
        style.glowColor = material.GetColor("_OutlineColor", {0.f, 0.f, 0.f, 1.f});
    }
    BuildShape(sprite, size, LocalToScreen(ctx.view), style, out);
}

}  // namespace engine
