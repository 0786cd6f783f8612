/*
 * Lays out a tree of UI elements into a flat list of graphics in drawing order, redoing the work
 * only when an input changed. Layout sets the scale, size and pixel mapping, refreshes the cached
 * element list, then walks it from the root, each element passing its rectangle, transform and
 * inherited look to its children. The inputs are recorded last, for UpToDate to compare on the
 * next call. Elements are stored parent first, with an end index that lets a walk step over a
 * subtree.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

/// What an element hands down to the ones under it.
struct Inherited {
    float alpha = 1.f;
    // Kept apart from alpha, because a group that ignores its parents replaces alpha but leaves
    // the tint of the controls above it.
    Color tint{1.f, 1.f, 1.f, 1.f};
    bool blocksRaycasts = true;
    bool clipped = false;
    UIRect clip;
};

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("sortingOrder", sortingOrder);
}

// Blending logarithms makes opposite stretches cancel: twice the reference width and half its
// height at match 0.5 average 1 and -1 to 0, so the scale is 1. Empty sizes return 1, which keeps
// the logarithms and the later division by the scale defined.
float Canvas::ScaleFactorFor(Vec2 pixels, Vec2 reference, float match) {
    if (pixels.x <= 0.f || pixels.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    const float lw = std::log2(pixels.x / reference.x), lh = std::log2(pixels.y / reference.y);
    return std::exp2(Lerp(lw, lh, Clamp01(match)));
}

void Canvas::OnEnable() {
    if (auto* ui = world().Service<UISystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = world().Service<UISystem>()) ui->Remove(*this);
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const {
    return Inverse(toPixels_).Apply(pixel);
}

void Canvas::Layout(const Screen& screen) {
    if (UpToDate(screen)) return;
    const PixelRect game = screen.gameRect();
    scale_ = ScaleFactorFor({static_cast<float>(game.w), static_cast<float>(game.h)},
                            referenceResolution, matchWidthOrHeight);
    size_ = {game.w / scale_, game.h / scale_};
    // Canvas y goes up from the game rect's bottom edge.
    toPixels_ = {
        scale_, 0.f, 0.f, -scale_, static_cast<float>(game.x), static_cast<float>(game.y + game.h)};
    // ScreenToCanvas inverts toPixels_, so the mapping must be set by now. Pixel y grows
    // downwards, hence the lower-left canvas corner comes from safe.y + safe.h.
    const PixelRect safe = screen.safeArea();
    safeArea_ = {ScreenToCanvas({static_cast<float>(safe.x), static_cast<float>(safe.y + safe.h)}),
                 ScreenToCanvas({static_cast<float>(safe.x + safe.w), static_cast<float>(safe.y)})};
    nodes_.clear();
    RefreshElements();
    volatile_ = false;
    LayoutElement(0, rect(), rect().center(), Affine2{}, Inherited{});
    RecordInputs(screen);
}

Canvas::Inputs Canvas::InputsNow(const Screen& screen) const {
    return {screen.gameRect(), screen.safeArea(), referenceResolution, matchWidthOrHeight,
            world().hierarchyVersion()};
}

bool Canvas::UpToDate(const Screen& screen) const {
    // The hierarchy's version comes first: when it moved, the element list may name objects
    // that are gone.
    if (!laidOut_ || volatile_ || !(InputsNow(screen) == laidOutFrom_)) return false;
    for (std::size_t i = 0; i < elements_.size();) {
        const Element& e = elements_[i];
        if (e.object->changeVersion() != e.seen) return false;
        // Nothing under an inactive element was laid out; showing it again is a change of its
        // own.
        i = e.object->activeSelf() ? i + 1 : e.end;
    }
    return true;
}

void Canvas::RecordInputs(const Screen& screen) {
    // Versions are read after the walk, since fitting and arranging may change the elements
    // themselves; read earlier, those changes would make the next call lay out again.
    for (Element& e : elements_) e.seen = e.object->changeVersion();
    laidOutFrom_ = InputsNow(screen);
    laidOut_ = true;
}

void Canvas::RefreshElements() {
    const std::uint64_t version = world().hierarchyVersion();
    if (elementsBuilt_ && version == elementsVersion_) return;
    elements_.clear();
    AddElements(gameObject());
    elementsVersion_ = version;
    elementsBuilt_ = true;
}

void Canvas::AddElements(Object& o) {
    const std::size_t index = elements_.size();
    Element e;
    e.object = &o;
    if (&o != &gameObject()) e.rect = o.GetComponent<RectTransform>();
    elements_.push_back(e);
    for (Object* child : o.children()) AddElements(*child);
    // The recursion may have reallocated elements_, so the entry is reached by index. A leaf at
    // index 3 gets end 4; with two leaf children it gets 6.
    elements_[index].end = elements_.size();
}

void Canvas::LayoutElement(std::size_t index, const UIRect& parentRect, Vec2 parentPivot,
                           const Affine2& parentToCanvas, const Inherited& in) {
    Element& e = elements_[index];
    Object& o = *e.object;
    if (!o.activeSelf()) return;
    RectTransform* rt = e.rect;
    // Elements keep their parts in their RectTransform, other objects in the list.
    UIParts& parts = rt ? rt->parts() : e.parts;
    parts.Refresh(o);
    if (rt && !parts.rect()) rt = nullptr;  // a disabled RectTransform places nothing
    UIRect r = parentRect;
    Vec2 pivot = parentPivot;
    Affine2 toCanvas = parentToCanvas;
    const Selectable* control = parts.control();
    if (rt) {
        // Fitting writes the size delta, so it comes before ApplyLayout works out the rectangle.
        if (const ContentSizeFitter* fitter = parts.fitter()) {
            fitter->Fit(*rt, parentRect);
            volatile_ = true;
        }
        r = rt->ApplyLayout(*this, parentRect, parentPivot,
                            rt->fitSafeArea() ? &safeArea_ : nullptr);
        pivot = r.At(rt->pivot());
        Vec2 scale = o.localScale();
        if (control) scale = scale * control->stateScale();
        const float turn = o.localRotation();
        if (turn != 0.f || scale.x != 1.f || scale.y != 1.f)
            toCanvas = Compose(parentToCanvas, AboutPivot(pivot, turn, scale));
        rt->SetToCanvas(toCanvas);
    }

    Inherited here = in;
    // Alpha 0.5 under an inherited 0.5 gives 0.25; a group ignoring its parents keeps 0.5.
    if (const CanvasGroup* g = parts.group()) {
        if (g->ignoreParentGroups()) {
            here.alpha = g->alpha();
            here.blocksRaycasts = g->blocksRaycasts();
        } else {
            here.alpha *= g->alpha();
            here.blocksRaycasts = here.blocksRaycasts && g->blocksRaycasts();
        }
    }
    if (control) here.tint = Multiply(here.tint, control->stateTint());

    if (Graphic* g = parts.graphic()) {
        UINode n;
        n.graphic = g;
        n.rect = r;
        n.toCanvas = toCanvas;
        n.tint = {here.tint.r, here.tint.g, here.tint.b, here.tint.a * here.alpha};
        n.blocksRaycasts = here.blocksRaycasts;
        n.clipped = here.clipped;
        n.clip = here.clip;
        nodes_.push_back(n);
    }
    // Comes after the element's own graphic was recorded, so a mask clips only what lies under it.
    // Nested masks intersect.
    if (parts.mask()) {
        const UIRect box = Bounds(toCanvas, r);
        here.clip = here.clipped ? here.clip.Intersect(box) : box;
        here.clipped = true;
    }
    // Arranging comes before the children are laid out, so this same pass can use their new
    // places.
    if (const GridLayoutGroup* grid = parts.grid()) grid->Arrange(r);
    // The end of one child is the index of its next sibling: if child 1 ends at 4, the next child
    // is 4.
    for (std::size_t child = index + 1; child < e.end; child = elements_[child].end)
        LayoutElement(child, r, pivot, toCanvas, here);
}

}  // namespace engine
