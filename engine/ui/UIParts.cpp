/*
 * Caches which components of an object fill the UI roles. Refresh scans the list when its size
 * differs from the last one seen, and the getters pass each stored pointer through Live. Enabling
 * or disabling a component therefore shows at the next getter call, without a new scan.
 */
#include "engine/ui/UIParts.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
template <class T>
void Take(Component* c, T*& slot) {
    // The first match in list order keeps the slot; later ones of the same type are ignored.
    if (!slot)
        if (auto* t = dynamic_cast<T*>(c)) slot = t;
}
template <class T>
T* Live(T* c) {
    return c && !c->destroyed() && c->enabled() ? c : nullptr;
}
}  // namespace

RectTransform* UIParts::rect() const {
    return Live(rect_);
}
CanvasGroup* UIParts::group() const {
    return Live(group_);
}
Graphic* UIParts::graphic() const {
    return Live(graphic_);
}
Selectable* UIParts::control() const {
    return Live(control_);
}
RectMask* UIParts::mask() const {
    return Live(mask_);
}
GridLayoutGroup* UIParts::grid() const {
    return Live(grid_);
}
ContentSizeFitter* UIParts::fitter() const {
    return Live(fitter_);
}

void UIParts::Refresh(const Object& o) {
    const auto& list = o.components();
    if (list.size() == seen_) return;
    seen_ = list.size();
    *this = UIParts{};
    // The reset above also put seen_ back to its "not looked yet" value, so the size is stored
    // again; otherwise the next call would scan again.
    seen_ = list.size();
    for (const auto& c : list) {
        // Skipped so that a live component further down the list can take the slot.
        if (c->destroyed()) continue;
        Take(c.get(), rect_);
        Take(c.get(), group_);
        Take(c.get(), graphic_);
        Take(c.get(), control_);
        Take(c.get(), mask_);
        Take(c.get(), grid_);
        Take(c.get(), fitter_);
    }
}

}  // namespace engine
