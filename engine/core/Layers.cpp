/*
 * Keeps layer names by position and a 32 by 32 collision matrix with one bit mask per layer. Both
 * halves of the matrix are written together, so it stays symmetric. Set the names before the
 * pairs, because naming resets every pair to colliding.
 */
#include "engine/core/Layers.h"

namespace engine {

LayerTable::LayerTable() {
    names_ = {"Default"};
    matrix_.fill(0xFFFFFFFFu);
}

int LayerTable::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerTable::NameOf(int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kEmpty;
    return index >= 0 && index < static_cast<int>(names_.size()) ? names_[index] : kEmpty;
}

void LayerTable::SetNames(std::vector<std::string> names) {
    names_ = std::move(names);
    if (names_.size() > 32) names_.resize(32);
    matrix_.fill(0xFFFFFFFFu);
}

void LayerTable::SetCollides(int a, int b, bool v) {
    // Wraps the index so the row and the shift stay below 32: 33 becomes 1.
    a &= 31;
    b &= 31;
    if (v) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

std::uint32_t LayerTable::MaskOf(const std::vector<std::string>& names) const {
    std::uint32_t m = 0;
    for (auto& n : names) {
        int i = IndexOf(n);
        if (i >= 0) m |= 1u << i;
    }
    return m;
}

}  // namespace engine
