/*
 * Sets an element's size delta so that its rectangle matches the size its content asks for.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutProvider.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Enum("horizontalFit", horizontalFit, kFitModeNames);
    v.Enum("verticalFit", verticalFit, kFitModeNames);
}

void ContentSizeFitter::Fit(RectTransform& rt, const UIRect& parent) const {
    const LayoutProvider* layout = nullptr;
    for (auto& c : gameObject().components())
        if ((layout = dynamic_cast<const LayoutProvider*>(c.get()))) break;
    if (!layout) return;
    const Vec2 want = layout->PreferredSize();
    const Vec2 span = parent.size();
    const Vec2 anchored = rt.anchorMax() - rt.anchorMin();
    Vec2 size = rt.sizeDelta();
    // The anchors already contribute part of the size: a parent 400 wide with anchors 0 to 0.5
    // gives 200, so a wanted width of 300 leaves a delta of 100.
    if (horizontalFit == FitMode::PreferredSize) size.x = want.x - span.x * anchored.x;
    if (verticalFit == FitMode::PreferredSize) size.y = want.y - span.y * anchored.y;
    rt.SetSizeDelta(size);
}

}  // namespace engine
