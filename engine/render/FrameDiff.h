#pragma once
// What changed on screen from one frame's geometry to the next. A frame is cut into pieces in
// drawing order (one per drawable, one per overlay); the pieces that differ, where they were
// and where they are now, make the window rectangle that must be drawn again; a drift of less
// than a quarter pixel is not a change until it adds up. A frame whose pieces or batches follow
// another order is new as a whole.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

/// A run of a DrawList's vertices and indices built by one drawer (`owner`, only compared).
struct DrawPiece {
    const void* owner = nullptr;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
};

class FrameDiff {
  public:
    enum class Change { None, Part, All };
    /// Window pixels a vertex may drift from where it was drawn and still count as unmoved.
    static constexpr float kStill = 0.25f;

    /// Compares `frame`, cut into `pieces`, with the kept frame. Part sets `dirty` to the
    /// window pixels covering every changed piece, old and new, with a pixel of margin.
    Change Compare(const DrawList& frame, const std::vector<DrawPiece>& pieces,
                   PixelRect& dirty) const;
    /// Keeps `frame` (copied) as the one on screen.
    void Keep(const DrawList& frame, const std::vector<DrawPiece>& pieces);
    /// Nothing kept: the next frame is new as a whole.
    void Forget() { kept_ = false; }

  private:
    DrawList shown_;
    std::vector<DrawPiece> pieces_;
    bool kept_ = false;
};

}  // namespace engine
