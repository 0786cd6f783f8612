#pragma once
// What a renderer draws with besides its shape: an optional texture and named float and
// colour properties. Sprites read "_OutlineWidth" (a fraction of the sprite's shorter side)
// and "_OutlineColor" to draw a ring around their edge; lines read only the texture.
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
  public:
    /// PNG asset path, "" = none.
    std::string texture;

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    /// The named float, or `fallback` when it was never set.
    float GetFloat(const std::string& name, float fallback = 0.f) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    /// The named colour, or `fallback` when it was never set.
    Color GetColor(const std::string& name, Color fallback = {}) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace engine
