#pragma once
// The triangles one graphic appended to a draw list, kept so that a frame in which nothing
// about the graphic changed copies them instead of building the shape again.
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class CachedMesh {
  public:
    /// Starts recording what is appended to `out` from now on.
    void Begin(const DrawList& out);
    /// Keeps a copy of everything appended to `out` since Begin.
    void End(const DrawList& out);
    /// Appends the kept triangles to `out` (in the clip `out` uses now).
    void AppendTo(DrawList& out) const;

  private:
    std::size_t firstVertex_ = 0, firstIndex_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;                        // from the first kept vertex
    std::vector<std::pair<TextureId, int>> batches_;  // texture, index count
};

}  // namespace engine
