#pragma once
// Cuts what is drawn under an element to its rectangle, and touches with it (a scroll view's
// viewport carries one). A turned element cuts to the box around its turned rectangle.
// Masks inside masks cut to the common part. No fields.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
    ZORVIK_COMPONENT(RectMask)
};

}  // namespace engine
