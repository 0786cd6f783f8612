#pragma once
// Runs the world's canvases: lays them out (before Update, and again before drawing), draws
// them over the level as the renderer's overlay, and routes the pointer to them first. A
// press that lands on a touch target is kept from the level for the whole touch, up to and
// including its release; every other press goes to the level as before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Graphic;
class Screen;

/// The touch target a ray cast found.
struct UIHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class UISystem final : public System, public OverlayPass, public PointerFilter {
  public:
    /// Neither is owned; both must outlive the system. Register it with the world (AddSystem),
    /// the renderer (AddOverlay) and the input (SetPointerFilter) to use it fully.
    UISystem(World& world, const Screen& screen);

    /// Drag distance, window pixels, past which a press becomes a drag: 10 pixels at
    /// 160 dpi, in proportion to the screen's density.
    float dragThreshold() const;

    /// Lays out every active canvas for the screen now.
    void Layout();
    /// The top-most touch target under window pixel `pixel` after a fresh layout: canvases
    /// from the highest sorting order down, each from its last-drawn graphic back; graphics
    /// under a group that does not block touches, or cut off by a mask there, are skipped.
    UIHit Raycast(Vec2 pixel);

    /// Window pixel of the centre of the UI element named `name` after a fresh layout, when a
    /// tap there reaches it: an element of that name is active on an active canvas, shown
    /// (its groups' alpha above 0, not scaled to nothing, on the screen) and the top-most touch
    /// target at its centre is it or an element inside it. nullopt with `error` saying which
    /// of these fails (naming the element that covers it).
    std::optional<Vec2> TapPoint(const std::string& name, std::string& error);

    /// Active canvases of the last layout, in drawing order (bottom first).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    /// A canvas joins while it is active and enabled (Canvas does this itself).
    void Add(Canvas& c);
    void Remove(Canvas& c);

    // System, OverlayPass and PointerFilter hooks.
    void AfterFixedSteps() override { Layout(); }
    void OnObjectDestroyed(Object& o) override;
    void BuildOverlay(DrawList& out, TextureStore& textures, TextCache& text,
                      const Screen& screen) override;
    bool OnPointer(const PointerEvent& e) override;

  private:
    UIHit RaycastLaidOut(Vec2 pixel) const;
    bool Press(Vec2 pixel);
    void Move(Vec2 pixel);
    void Release(Vec2 pixel);
    PointerEventData Data(Vec2 pixel);
    /// The press (or drag) handler that owns this graphic's touches, or null.
    static Component* HandlerFor(const Graphic* g, bool drag);
    static PointerHandler* AsHandler(Component* c);

    World& world_;
    const Screen& screen_;
    std::vector<Canvas*> enabled_;   // in the order they were enabled
    std::vector<Canvas*> canvases_;  // the roots among them, in drawing order
    // The roots in the order they were enabled, found again only when a canvas came or went
    // or the hierarchy changed.
    std::vector<Canvas*> roots_;
    std::uint64_t rootsHierarchy_ = 0;
    bool rootsKnown_ = false;

    struct Touch {
        bool active = false;
        Vec2 pressPosition, lastPosition;
        Component* press = nullptr;
        Component* drag = nullptr;
        bool dragging = false;
        bool eligibleForClick = false;
        bool over = false;
    } touch_;
};

}  // namespace engine
