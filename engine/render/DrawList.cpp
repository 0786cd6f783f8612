#include "engine/render/DrawList.h"

namespace engine {

SDL_Color ToSdlColor(Color c) {
    // Plain rounding: lround is a library call and this runs for every vertex.
    auto q = [](float f) { return static_cast<Uint8>(Clamp01(f) * 255.f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList::UseTexture(TextureId texture) {
    if (!batches.empty() && batches.back().texture == texture) return;
    if (!batches.empty() && batches.back().indexCount == 0) {
        batches.back().texture = texture;
        return;
    }
    batches.push_back({texture, static_cast<int>(indices.size()), 0});
}

}  // namespace engine
