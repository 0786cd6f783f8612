/*
 * Keeps batches in step with the texture and clip in force. A change opens a batch at the current
 * end of the indices, unless the last batch has no triangles yet and can be altered in place.
 */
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
    clipped_ = false;
    clip_ = {};
}

void DrawList::UseTexture(TextureId texture) {
    if (!batches.empty() && batches.back().texture == texture) return;
    if (!batches.empty() && batches.back().indexCount == 0) {
        batches.back().texture = texture;
        return;
    }
    batches.push_back({texture, static_cast<int>(indices.size()), 0, clipped_, clip_});
}

void DrawList::SetClip(bool clipped, PixelRect clip) {
    if (clipped == clipped_ && clip == clip_) return;
    clipped_ = clipped;
    clip_ = clip;
    if (!batches.empty() && batches.back().indexCount == 0) {
        batches.back().clipped = clipped;
        batches.back().clip = clip;
        return;
    }
    // The new batch carries the texture over, so a clip change alone needs no further UseTexture;
    // before the first batch that is 0, untextured.
    const TextureId texture = batches.empty() ? 0 : batches.back().texture;
    batches.push_back({texture, static_cast<int>(indices.size()), 0, clipped, clip});
}

}  // namespace engine
