/*
 * Lists a sprite's authored fields in one place and loads sprites from JSON through that same
 * list. LoadSprite fills a local sprite, gathers the faults found on the way, and replaces the
 * caller's sprite only when there are none.
 */
#include "engine/render/Sprite.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Resources.h"

namespace engine {

// The strings are the keys used in sprite files, so renaming one breaks the files that use it.
void Sprite::Reflect(FieldVisitor& v) {
    v.Enum("shape", shape, kSpriteShapeNames);
    v.Field("size", size);
    v.Field("cornerRadius", cornerRadius);
    v.Field("points", points);
    v.Field("fill", fill);
    v.Field("gradient", gradient);
    v.Field("fillBottom", fillBottom);
    v.Field("outline", outline);
    v.Field("outlineWidth", outlineWidth);
    v.Field("shadow", shadow);
    v.Field("shadowOffset", shadowOffset);
    v.Field("topFace", topFace);
    v.Field("topInset", topInset);
    v.Field("texture", texture);
    v.Field("pixelsPerUnit", pixelsPerUnit);
}

bool Sprite::Validate(std::string& error) const {
    if (shape == SpriteShape::Polygon && points.size() < 3) {
        error = "a polygon needs at least 3 points, got " + std::to_string(points.size());
        return false;
    }
    // The scale matters only with a texture, so a plain shape passes with any value.
    if (!texture.empty() && pixelsPerUnit <= 0.f) {
        error = "pixelsPerUnit must be above 0";
        return false;
    }
    return true;
}

bool LoadSprite(Resources& resources, const std::string& name, Sprite& out, std::string& error) {
    const std::string file = "sprites/" + name + ".json";
    auto doc = resources.LoadJson(file, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        error = file + ": expected an object of sprite fields";
        return false;
    }
    Sprite s;
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;
    JsonFieldReader reader(*doc, file + ":", "", errors, refs);
    s.Reflect(reader);
    reader.CheckUnknown({});
    std::string invalid;
    // Validation waits for a clean read, since a field that failed to parse could cause a second,
    // misleading message.
    if (errors.empty() && !s.Validate(invalid)) errors.push_back(file + ": " + invalid);
    if (!errors.empty()) {
        error = errors.front();
        // Reports all faults at once, joined by "; ", so an author can correct a file in one go.
        for (std::size_t i = 1; i < errors.size(); ++i) error += "; " + errors[i];
        return false;
    }
    out = std::move(s);
    return true;
}

}  // namespace engine
