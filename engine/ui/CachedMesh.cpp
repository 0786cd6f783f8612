/*
 * Copies the vertices, indices and texture runs a draw list gained between Begin and End, and
 * replays them later at whatever vertex offset the target list has.
 */
#include "engine/ui/CachedMesh.h"

namespace engine {

void CachedMesh::Begin(const DrawList& out) {
    firstVertex_ = out.vertices.size();
    firstIndex_ = out.indices.size();
}

void CachedMesh::End(const DrawList& out) {
    vertices_.assign(out.vertices.begin() + firstVertex_, out.vertices.end());
    indices_.clear();
    // Stored relative to the first kept vertex, so AppendTo can rebase them: with firstVertex_ 40,
    // index 42 becomes 2.
    for (std::size_t i = firstIndex_; i < out.indices.size(); ++i)
        indices_.push_back(out.indices[i] - static_cast<int>(firstVertex_));
    batches_.clear();
    const int from = static_cast<int>(firstIndex_);
    for (const DrawBatch& b : out.batches) {
        const int end = b.firstIndex + b.indexCount;
        if (end <= from || b.indexCount == 0) continue;
        // A batch begun before Begin counts only with its tail: start 90 with 30 indices and from
        // 100 keeps 20.
        batches_.push_back({b.texture, end - std::max(b.firstIndex, from)});
    }
}

void CachedMesh::AppendTo(DrawList& out) const {
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), vertices_.begin(), vertices_.end());
    std::size_t next = 0;
    for (const auto& [texture, count] : batches_) {
        out.UseTexture(texture);
        for (int k = 0; k < count; ++k) out.indices.push_back(indices_[next++] + base);
        out.batches.back().indexCount += count;
    }
    out.UseTexture(0);
}

}  // namespace engine
