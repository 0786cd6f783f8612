/*
 * Connects the world's canvases to drawing and touch. Canvases join and leave through Add and
 * Remove; Layout picks the outermost ones, sorts them and lays them out, and drawing and ray casts
 * then read the nodes it left. Drawing walks canvases and nodes forwards and ray casts walk them
 * backwards, so what is drawn last is touched first. A pointer press stores its press and drag
 * handlers in touch_, which Move and Release work from until the touch ends.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Window pixels at the baseline density; dragThreshold scales it, so a screen twice as dense needs
// 20.
constexpr float kDragThresholdAtBaseline = 10.f;

// Rounds outwards so that partly covered edge pixels stay inside the clip: 10.3 to 20.2 becomes
// start 10 and width 11.
PixelRect PixelBox(const Canvas& c, const UIRect& r) {
    const UIRect px = Bounds(c.toPixels(), r);
    // Kept to ±2^30 so the sizes below cannot overflow either.
    constexpr int kFar = 1 << 30;
    const int x0 = ClampToInt(std::floor(px.min.x), -kFar, kFar),
              y0 = ClampToInt(std::floor(px.min.y), -kFar, kFar);
    const int x1 = ClampToInt(std::ceil(px.max.x), -kFar, kFar),
              y1 = ClampToInt(std::ceil(px.max.y), -kFar, kFar);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

UISystem::UISystem(World& world, const Screen& screen) : world_(world), screen_(screen) {
    // Canvases enabled before the system became the world's service join now.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled()) Add(*c);
}

float UISystem::dragThreshold() const {
    return kDragThresholdAtBaseline * screen_.dpi() / Screen::kBaselineDpi;
}

// Adding a canvas twice is harmless to the list, as when the constructor has already picked it up.
void UISystem::Add(Canvas& c) {
    if (std::find(enabled_.begin(), enabled_.end(), &c) == enabled_.end()) enabled_.push_back(&c);
    rootsKnown_ = false;
}

// Taken out of the derived lists at once as well, because they hold plain pointers that can be
// read before the next Layout.
void UISystem::Remove(Canvas& c) {
    std::erase(enabled_, &c);
    std::erase(canvases_, &c);
    std::erase(roots_, &c);
    rootsKnown_ = false;
}

void UISystem::Layout() {
    if (!rootsKnown_ || rootsHierarchy_ != world_.hierarchyVersion()) {
        roots_.clear();
        for (Canvas* c : enabled_) {
            // A canvas inside another is one of its elements.
            const Object* up = c->gameObject().parent();
            while (up && !up->GetComponent<Canvas>()) up = up->parent();
            if (!up) roots_.push_back(c);
        }
        rootsHierarchy_ = world_.hierarchyVersion();
        rootsKnown_ = true;
    }
    // Starts again from the order of enabling each time, so a changed sortingOrder takes effect
    // and equal orders keep that order.
    canvases_ = roots_;
    // Stable and in place: std::stable_sort takes a buffer from the heap, every frame. The list
    // is a handful of canvases.
    const auto before = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    };
    // Insertion sort: each canvas is rotated in front of the first one with a higher order. Orders
    // 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
    for (auto it = canvases_.begin(); it != canvases_.end(); ++it)
        std::rotate(std::upper_bound(canvases_.begin(), it, *it, before), it, it + 1);
    for (Canvas* c : canvases_) c->Layout(screen_);
}

UIHit UISystem::Raycast(Vec2 pixel) {
    Layout();
    return RaycastLaidOut(pixel);
}

// Relies on the nodes of the last Layout; callers run that first.
UIHit UISystem::RaycastLaidOut(Vec2 pixel) const {
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        const Vec2 p = (*c)->ScreenToCanvas(pixel);
        const auto& nodes = (*c)->nodes();
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->graphic->raycastTarget || !n->blocksRaycasts) continue;
            // The clip is in canvas units, so it is tested with p before p is mapped into the
            // element's space.
            if (n->clipped && !n->clip.Contains(p)) continue;
            // A zero scale leaves nothing to touch.
            if (!Invertible(n->toCanvas)) continue;
            // Mapping the point back, instead of the rectangle forward, keeps the test exact for
            // rotated elements.
            if (n->rect.Contains(Inverse(n->toCanvas).Apply(p))) return {n->graphic, *c};
        }
    }
    return {};
}

// The checks run from the plainest cause to the most specific, and the first that fails supplies
// the error. The ray cast comes last because it cannot tell why an element was missed.
std::optional<Vec2> UISystem::TapPoint(const std::string& name, std::string& error) {
    Layout();
    const std::string quoted = "\"" + name + "\"";
    Object* found = nullptr;
    bool named = false;
    for (auto& o : world_.objects()) {
        if (o->IsDestroyed() || o->name() != name) continue;
        named = true;
        // Names may repeat: the first active object wins, and an inactive one only changes which
        // error is given.
        if (o->activeInHierarchy()) {
            found = o.get();
            break;
        }
    }
    if (!named) {
        error = "no UI element is named " + quoted;
        return std::nullopt;
    }
    if (!found) {
        error = quoted + " is hidden (it or an object above it is inactive)";
        return std::nullopt;
    }
    const RectTransform* rt = found->GetComponent<RectTransform>();
    if (!rt || !rt->laidOut() ||
        std::find(canvases_.begin(), canvases_.end(), rt->canvas()) == canvases_.end()) {
        error = quoted + " is not an element of a canvas on the screen";
        return std::nullopt;
    }
    float alpha = 1.f;
    // Multiplies the alphas of the enabled groups from the element upwards, stopping after one
    // that ignores its parents. One group at 0 on that path hides the element.
    for (const Object* o = found; o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        alpha *= g->alpha();
        if (g->ignoreParentGroups()) break;
    }
    if (alpha <= 0.f) {
        error = quoted + " is hidden (transparent)";
        return std::nullopt;
    }
    const UIRect r = rt->rect();
    if (!Invertible(rt->toCanvas()) || r.size().x <= 0.f || r.size().y <= 0.f) {
        error = quoted + " has no size on the screen";
        return std::nullopt;
    }
    const Vec2 pixel = rt->LocalToScreen(r.center());
    const PixelRect game = screen_.gameRect();
    if (pixel.x < game.x || pixel.y < game.y || pixel.x > game.x + game.w ||
        pixel.y > game.y + game.h) {
        error = quoted + " is off the screen";
        return std::nullopt;
    }
    const UIHit hit = RaycastLaidOut(pixel);
    if (!hit) {
        error = quoted + " takes no touch at its centre (nothing there is a touch target)";
        return std::nullopt;
    }
    // The hit may be a graphic inside the element, such as a label on a button, so the search
    // climbs from the hit towards the root.
    for (const Object* o = &hit.graphic->gameObject(); o; o = o->parent())
        if (o == found) return pixel;
    error = quoted + " is covered by \"" + hit.graphic->gameObject().Path() + "\"";
    return std::nullopt;
}

void UISystem::BuildOverlay(DrawList& out, TextureStore& textures, TextCache& text, const Screen&) {
    // Laid out again so that changes made since the layout before Update show in this frame.
    Layout();
    for (Canvas* c : canvases_) {
        UIDrawContext ctx{textures, text, c->scaleFactor(), c->toPixels()};
        // The clip is set or lifted for each node, since the previous node may have left another
        // one in the list.
        for (const UINode& n : c->nodes()) {
            if (n.clipped)
                out.UseClip(PixelBox(*c, n.clip));
            else
                out.NoClip();
            n.graphic->Populate(out, ctx, n);
        }
    }
    // Whatever is added to the list after the UI must not inherit the last node's clip.
    out.NoClip();
}

// Asked again before each callback, because an earlier callback may have disabled the component.
PointerHandler* UISystem::AsHandler(Component* c) {
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Climbs from the graphic to the nearest object with an enabled handler of the wanted kind. Press
// and drag are looked up separately, so a control can own the press while a container around it
// owns the drag.
Component* UISystem::HandlerFor(const Graphic* g, bool drag) {
    if (!g) return nullptr;
    for (const Object* o = &g->gameObject(); o; o = o->parent())
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (drag ? h->HandlesDrag() : h->HandlesPress())) return c.get();
        }
    return nullptr;
}

// Moves lastPosition on, so it is called once per step: a second call for the same pixel gives a
// zero delta. From (100, 50) to (104, 50) the delta is (4, 0).
PointerEventData UISystem::Data(Vec2 pixel) {
    PointerEventData d{pixel, touch_.pressPosition, pixel - touch_.lastPosition};
    touch_.lastPosition = pixel;
    return d;
}

bool UISystem::OnPointer(const PointerEvent& e) {
    switch (e.type) {
        case PointerType::Down:
            return Press(e.position);
        case PointerType::Move:
            Move(e.position);
            return true;
        case PointerType::Up:
            Release(e.position);
            return true;
    }
    return false;
}

bool UISystem::Press(Vec2 pixel) {
    // Cleared before the ray cast, so a press that hits nothing leaves no earlier touch behind.
    touch_ = {};
    const UIHit hit = Raycast(pixel);
    if (!hit) return false;
    // The touch is taken as soon as a graphic is hit, even if no handler is found: a plain panel
    // still keeps the press from the level.
    touch_.active = true;
    touch_.pressPosition = touch_.lastPosition = pixel;
    touch_.press = HandlerFor(hit.graphic, false);
    touch_.drag = HandlerFor(hit.graphic, true);
    touch_.eligibleForClick = true;
    touch_.over = true;
    const PointerEventData d = Data(pixel);
    if (auto* h = AsHandler(touch_.drag)) h->OnInitializePotentialDrag(d);
    if (auto* h = AsHandler(touch_.press)) h->OnPointerDown(d);
    return true;
}

void UISystem::Move(Vec2 pixel) {
    if (!touch_.active) return;
    const PointerEventData d = Data(pixel);
    // Measured from the press point, not the last move: with a threshold of 10, steps of 6 and 5
    // in one direction start the drag at 11. Once started, it goes on even if the pointer returns.
    if (!touch_.dragging && touch_.drag &&
        Vec2::Distance(pixel, touch_.pressPosition) >= dragThreshold()) {
        touch_.dragging = true;
        touch_.eligibleForClick = false;
        // A press that turned into someone else's drag lets go: no pressed look, no click.
        if (touch_.press != touch_.drag) {
            if (auto* h = AsHandler(touch_.press)) h->OnPointerUp(d);
            touch_.press = nullptr;
        }
        if (auto* h = AsHandler(touch_.drag)) h->OnBeginDrag(d);
    }
    // The move that begins a drag also delivers its first OnDrag. The flag is read again because
    // OnBeginDrag may have destroyed the drag's object, which clears it.
    if (touch_.dragging)
        if (auto* h = AsHandler(touch_.drag)) h->OnDrag(d);
    if (auto* h = AsHandler(touch_.press)) {
        // Compares handlers, not graphics, so sliding between two graphics of one control still
        // counts as over it.
        const bool over = HandlerFor(Raycast(pixel).graphic, false) == touch_.press;
        if (over != touch_.over) h->OnPressHover(over);
        touch_.over = over;
    }
}

void UISystem::Release(Vec2 pixel) {
    if (!touch_.active) return;
    // A release at a new place first counts as a move. With a drag handler, a press at (0, 0)
    // released at (30, 0) past a threshold of 10 becomes a drag and no click.
    if (pixel != touch_.lastPosition) Move(pixel);
    const PointerEventData d = Data(pixel);
    if (auto* h = AsHandler(touch_.press)) {
        // Comes before the click and may disable or destroy the control, hence the second lookup
        // before OnPointerClick.
        h->OnPointerUp(d);
        // A click needs the release over the very control that was pressed.
        if (touch_.eligibleForClick && HandlerFor(Raycast(pixel).graphic, false) == touch_.press)
            if (auto* again = AsHandler(touch_.press)) again->OnPointerClick(d);
    }
    if (touch_.dragging)
        if (auto* h = AsHandler(touch_.drag)) h->OnEndDrag(d);
    touch_ = {};
}

// Drops the pointers into the dying object; its drag ends without OnEndDrag. The touch itself
// stays active, so a handler on another object still gets its events.
void UISystem::OnObjectDestroyed(Object& o) {
    auto on = [&o](Component* c) { return c && &c->gameObject() == &o; };
    if (on(touch_.press)) touch_.press = nullptr;
    if (on(touch_.drag)) {
        touch_.drag = nullptr;
        touch_.dragging = false;
    }
}

}  // namespace engine
