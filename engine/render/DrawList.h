#pragma once
// One frame's geometry in window pixels: vertices, triangle indices and batches that share a
// texture, kept in drawing order. Built without a window; the Renderer submits it.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

/// A texture of the TextureStore; 0 means untextured.
using TextureId = std::uint32_t;

struct DrawBatch {
    TextureId texture = 0;
    int firstIndex = 0;
    int indexCount = 0;
    /// Whether the batch draws only inside `clip` (window pixels; a scroll view's viewport).
    /// A clipped batch with an empty rect draws nothing.
    bool clipped = false;
    PixelRect clip;
};

/// Colour in [0, 1] to 8-bit channels (clamped).
SDL_Color ToSdlColor(Color c);

/// Channel by channel product: `tint` applied to `c`.
inline Color Multiply(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

class DrawList {
  public:
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;

    /// Empties the list, keeping its memory for the next frame.
    void Clear();
    /// Later triangles use `texture` (starts a new batch when it changes).
    void UseTexture(TextureId texture);
    /// Later triangles draw only inside `clip`, window pixels; NoClip() ends that. Starts a new
    /// batch when the clip changes.
    void UseClip(PixelRect clip) { SetClip(true, clip); }
    void NoClip() { SetClip(false, {}); }
    /// Adds a vertex at window pixel `p`; returns its index.
    int AddVertex(Vec2 p, SDL_Color c, Vec2 uv = {}) {
        vertices.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
        return static_cast<int>(vertices.size()) - 1;
    }
    /// Adds a triangle of vertex indices to the current batch.
    void AddTriangle(int a, int b, int c) {
        if (batches.empty()) batches.push_back({0, 0, 0, clipped_, clip_});
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
        batches.back().indexCount += 3;
    }
    std::size_t triangleCount() const { return indices.size() / 3; }

  private:
    void SetClip(bool clipped, PixelRect clip);

    bool clipped_ = false;
    PixelRect clip_;
};

}  // namespace engine
