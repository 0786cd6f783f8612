#pragma once
// The root of a UI: scaled from a reference resolution and drawn over the level, after its
// camera, in window pixels. For a game rect of W x H pixels the scale factor is
//   s = 2 ^ lerp(log2(W / ref.x), log2(H / ref.y), matchWidthOrHeight)
// and the canvas is (W / s) x (H / s) canvas units, origin at its bottom-left, y up. Canvases
// draw in sortingOrder (then creation order); their children in hierarchy order, later
// siblings on top. A canvas inside another counts as a plain element of it.
//
// A layout is kept until something it read changed: the screen, the canvas's fields, the
// hierarchy's shape, or an element (Object::changeVersion: its transform, activity,
// components, their enabled state, or the fields of its RectTransform, CanvasGroup and
// control look). A canvas holding an active ContentSizeFitter lays out every time, since what
// the fitter measures may change on its own.
//
// Scene JSON fields: referenceResolution ([w, h], default [1080, 1920]), matchWidthOrHeight
// (0 = match width .. 1 = match height), sortingOrder.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIParts.h"

namespace engine {

class RectTransform;
class Screen;
struct Inherited;

class Canvas : public Component {
    ZORVIK_COMPONENT(Canvas)
  public:
    Vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;
    int sortingOrder = 0;

    void Reflect(FieldVisitor& v) override;

    /// The scale factor for a game rect of `pixels` (w, h > 0) and the fields above.
    static float ScaleFactorFor(Vec2 pixels, Vec2 reference, float match);

    /// Lays out every element under this canvas for `screen` and records the graphics in
    /// drawing order (nodes()).
    void Layout(const Screen& screen);

    // Results of the last layout.
    /// Window pixels per canvas unit.
    float scaleFactor() const { return scale_; }
    /// The canvas rectangle, canvas units: (0, 0) .. (W / s, H / s).
    UIRect rect() const { return {{0.f, 0.f}, size_}; }
    Vec2 size() const { return size_; }
    /// The device's safe area in canvas units.
    UIRect safeArea() const { return safeArea_; }
    /// Canvas units to window pixels (y down).
    const Affine2& toPixels() const { return toPixels_; }
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 point) const { return toPixels_.Apply(point); }
    /// The graphics in drawing order (bottom first).
    const std::vector<UINode>& nodes() const { return nodes_; }

    /// Joins (leaves) the world's UI system, if it has one, when it is enabled (disabled).
    void OnEnable() override;
    void OnDisable() override;

  private:
    // One object under the canvas (the canvas's own first), in hierarchy order.
    struct Element {
        Object* object = nullptr;
        RectTransform* rect = nullptr;  // its first one; null for the canvas's own object
        UIParts parts;                  // those of an object without a RectTransform
        std::size_t end = 0;            // index past its last descendant
        std::uint64_t seen = 0;         // its object's changeVersion after the last layout
    };
    // What a layout is made from besides the elements.
    struct Inputs {
        PixelRect game, safe;
        Vec2 referenceResolution;
        float matchWidthOrHeight = 0.f;
        std::uint64_t hierarchy = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs InputsNow(const Screen& screen) const;
    // Walks the hierarchy again when its shape changed since the last walk, so that a frame's
    // layout does not look every object's components up again.
    void RefreshElements();
    void AddElements(Object& o);
    // Nothing the last layout read has changed since.
    bool UpToDate(const Screen& screen) const;
    // Notes what the layout just made was made from.
    void RecordInputs(const Screen& screen);
    void LayoutElement(std::size_t index, const UIRect& parentRect, Vec2 parentPivot,
                       const Affine2& parentToCanvas, const Inherited& in);

    std::vector<Element> elements_;
    std::uint64_t elementsVersion_ = 0;
    bool elementsBuilt_ = false;
    Inputs laidOutFrom_;
    bool laidOut_ = false;
    bool volatile_ = false;  // an active ContentSizeFitter was met

    float scale_ = 1.f;
    Vec2 size_{1080.f, 1920.f};
    UIRect safeArea_{{0.f, 0.f}, {1080.f, 1920.f}};
    Affine2 toPixels_;
    std::vector<UINode> nodes_;
};

}  // namespace engine
