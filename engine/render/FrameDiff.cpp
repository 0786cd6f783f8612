#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The batches change texture and clip in the same order: each triangle of an unchanged piece
// is drawn as before.
bool SameBatchOrder(const std::vector<DrawBatch>& a, const std::vector<DrawBatch>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const DrawBatch& x, const DrawBatch& y) {
            return x.texture == y.texture && x.clipped == y.clipped &&
                   (!x.clipped || x.clip == y.clip) && (x.indexCount == 0) == (y.indexCount == 0);
        });
}

// Bit for bit the same triangles.
bool SamePiece(const DrawList& a, const DrawPiece& pa, const DrawList& b, const DrawPiece& pb) {
    if (pa.vertexCount != pb.vertexCount || pa.indexCount != pb.indexCount) return false;
    if (pa.vertexCount > 0 &&
        std::memcmp(a.vertices.data() + pa.firstVertex, b.vertices.data() + pb.firstVertex,
                    sizeof(SDL_Vertex) * pa.vertexCount) != 0)
        return false;
    for (int i = 0; i < pa.indexCount; ++i)
        if (a.indices[pa.firstIndex + i] - pa.firstVertex !=
            b.indices[pb.firstIndex + i] - pb.firstVertex)
            return false;
    return true;
}

// Only drifted: the same colours and texture places, no vertex more than kStill pixels from
// where it was drawn (index order aside: SamePiece has ruled on that when this is asked).
bool OnlyDrifted(const DrawList& a, const DrawPiece& pa, const DrawList& b, const DrawPiece& pb) {
    if (pa.vertexCount != pb.vertexCount || pa.indexCount != pb.indexCount) return false;
    for (int i = 0; i < pa.vertexCount; ++i) {
        const SDL_Vertex& u = a.vertices[pa.firstVertex + i];
        const SDL_Vertex& v = b.vertices[pb.firstVertex + i];
        if (std::abs(u.position.x - v.position.x) > FrameDiff::kStill ||
            std::abs(u.position.y - v.position.y) > FrameDiff::kStill || u.color.r != v.color.r ||
            u.color.g != v.color.g || u.color.b != v.color.b || u.color.a != v.color.a ||
            u.tex_coord.x != v.tex_coord.x || u.tex_coord.y != v.tex_coord.y)
            return false;
    }
    for (int i = 0; i < pa.indexCount; ++i)
        if (a.indices[pa.firstIndex + i] - pa.firstVertex !=
            b.indices[pb.firstIndex + i] - pb.firstVertex)
            return false;
    return true;
}

struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool empty() const { return x0 > x1; }
    void Add(const DrawList& list, const DrawPiece& p) {
        for (int i = p.firstVertex; i < p.firstVertex + p.vertexCount; ++i) {
            const SDL_FPoint& q = list.vertices[i].position;
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
    }
};

}  // namespace

FrameDiff::Change FrameDiff::Compare(const DrawList& frame, const std::vector<DrawPiece>& pieces,
                                     PixelRect& dirty) const {
    if (!kept_ || pieces.size() != pieces_.size() || !SameBatchOrder(frame.batches, shown_.batches))
        return Change::All;
    // Drift alone draws nothing (it is measured from where things were drawn, so it adds up);
    // once anything else changes, every piece that differs at all is drawn again, and what
    // the window shows is exactly the frame kept.
    Box box;
    bool changed = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].owner != pieces_[i].owner) return Change::All;
        if (SamePiece(frame, pieces[i], shown_, pieces_[i])) continue;
        changed = changed || !OnlyDrifted(frame, pieces[i], shown_, pieces_[i]);
        box.Add(frame, pieces[i]);
        box.Add(shown_, pieces_[i]);
    }
    if (!changed) return Change::None;
    // Far past any window, and never past what an int holds.
    auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int x0 = pixel(std::floor(box.x0)) - 1, y0 = pixel(std::floor(box.y0)) - 1;
    const int x1 = pixel(std::ceil(box.x1)) + 1, y1 = pixel(std::ceil(box.y1)) + 1;
    dirty = {x0, y0, x1 - x0, y1 - y0};
    return Change::Part;
}

void FrameDiff::Keep(const DrawList& frame, const std::vector<DrawPiece>& pieces) {
    shown_.vertices = frame.vertices;
    shown_.indices = frame.indices;
    shown_.batches = frame.batches;
    pieces_ = pieces;
    kept_ = true;
}

}  // namespace engine
