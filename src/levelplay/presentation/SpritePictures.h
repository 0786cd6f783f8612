#pragma once
// Pictures a level object swaps between (a switch's off and on, a watcher's calm and
// watching), authored as sprite file names ("switch_off" -> sprites/switch_off.json).
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class Component;
class SpriteRenderer;
}  // namespace engine

class SpritePictures {
  public:
    /// Reads the sprite files named in `names` through `owner`'s world; a file that cannot be
    /// read is logged (naming `owner`'s object) and its picture left out.
    void Load(const engine::Component& owner, const std::vector<std::string>& names);
    /// Puts picture `index` on `renderer` (nothing when either is missing).
    void Show(engine::SpriteRenderer* renderer, std::size_t index) const;
    std::size_t size() const { return pictures_.size(); }

  private:
    std::vector<std::optional<engine::Sprite>> pictures_;
};
