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
    if (horizontalFit == FitMode::PreferredSize)
        rt.sizeDelta.x = want.x - span.x * (rt.anchorMax.x - rt.anchorMin.x);
    if (verticalFit == FitMode::PreferredSize)
        rt.sizeDelta.y = want.y - span.y * (rt.anchorMax.y - rt.anchorMin.y);
}

}  // namespace engine
