#pragma once
// Sizes an element to what a layout on the same object asks for (a grid's rows of cells), so
// a scroll view's content grows with its items. Along a fitted axis the size is the preferred
// one whatever the anchors; the pivot stays put.
//
// Scene JSON fields: horizontalFit, verticalFit: "unconstrained" | "preferredSize".
#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

inline constexpr EnumName kFitModeNames[] = {{"unconstrained", 0}, {"preferredSize", 1}};

class RectTransform;
struct UIRect;

class ContentSizeFitter : public Component {
    ZORVIK_COMPONENT(ContentSizeFitter)
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Reflect(FieldVisitor& v) override;
    /// Sets `rt`'s size for a parent rectangle `parent` (canvas's layout).
    void Fit(RectTransform& rt, const UIRect& parent) const;
};

}  // namespace engine
