#pragma once
// Named layers (0..31) and the layer collision matrix, read from the settings asset
// "settings/physics.json": {"layers": ["Default", ...], "collide": {"A": ["B", ...]}}.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class LayerTable {
  public:
    LayerTable();
    /// Index of a named layer, or -1.
    int IndexOf(const std::string& name) const;
    const std::string& NameOf(int index) const;
    /// Sets the layer names (index = position); clears the matrix to "all collide".
    void SetNames(std::vector<std::string> names);
    /// Whether colliders on layers a and b make contacts.
    bool Collides(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }
    /// Bit b is set when layer a collides with layer b.
    std::uint32_t Row(int a) const { return matrix_[a & 31]; }
    void SetCollides(int a, int b, bool v);
    /// Mask of the named layers; unknown names are ignored.
    std::uint32_t MaskOf(const std::vector<std::string>& names) const;
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_;
    std::array<std::uint32_t, 32> matrix_;
};

}  // namespace engine
