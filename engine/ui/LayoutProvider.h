#pragma once
// A component that knows the size its element would like (a grid from its cells); a content
// size fitter on the same object reads it.
#include "engine/core/Math.h"

namespace engine {

class LayoutProvider {
  public:
    virtual ~LayoutProvider() = default;
    /// The preferred width and height, canvas units.
    virtual Vec2 PreferredSize() const = 0;
};

}  // namespace engine
