/*
 * Collects readable messages about UI settings that cannot work, and carries on after each fault
 * so one run reports them all. CheckFile loads a document, builds it into a throwaway world and
 * hands that world to Check, which runs the rect, graphic and control passes over one shared
 * UIFaults. The passes only read the world and do not depend on each other, so their order decides
 * nothing but the order of the messages.
 */
#include "engine/ui/UIValidator.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShapeImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Keeps a reference to the caller's file name, so it must not outlive the string given to Check.
struct UIFaults {
    const std::string& file;
    std::vector<std::string> list;
    void Add(const Component& c, const std::string& field, const std::string& what) {
        list.push_back(file + ": object '" + c.gameObject().Path() + "' component '" +
                       c.TypeName() + "' field '" + field + "': " + what);
    }
    /// `what` already names the field ("field 'x': ...").
    void Add(const Component& c, const std::string& what) {
        list.push_back(file + ": object '" + c.gameObject().Path() + "' component '" +
                       c.TypeName() + "' " + what);
    }
};

// Both ends are allowed. NaN fails both comparisons and therefore counts as outside.
bool InUnit(float v) {
    return v >= 0.f && v <= 1.f;
}
bool InUnit(Vec2 v) {
    return InUnit(v.x) && InUnit(v.y);
}

template <class T>
std::vector<T*> All(const World& world) {
    return world.FindObjectsOfType<T>(true);
}

// Climbs the parent chain from `o` itself, so an object counts as under itself; a null `o` gives
// false.
bool IsUnder(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

void CheckRects(const World& world, UIFaults& f) {
    for (RectTransform* rt : All<RectTransform>(world)) {
        if (!InUnit(rt->anchorMin())) f.Add(*rt, "anchorMin", "anchors are fractions, 0..1");
        if (!InUnit(rt->anchorMax())) f.Add(*rt, "anchorMax", "anchors are fractions, 0..1");
        // Equal anchors pass, since they pin the rect to a point or line: 0.5 and 0.5 is fine, 0.6
        // above 0.4 is not. One fault covers both axes.
        if (rt->anchorMin().x > rt->anchorMax().x || rt->anchorMin().y > rt->anchorMax().y)
            f.Add(*rt, "anchorMax", "must not be below anchorMin");
        if (!InUnit(rt->pivot())) f.Add(*rt, "pivot", "the pivot is a fraction, 0..1");
        const Object& o = rt->gameObject();
        // Only x and y are tested, so an offset in z passes. The exact comparison with zero relies
        // on no layout having written positions yet.
        if (o.localPosition().x != 0.f || o.localPosition().y != 0.f)
            f.Add(*rt, "position",
                  "a UI element is placed by its anchoredPosition, not the object's position");
        if (o.GetComponent<Canvas>())
            f.Add(*rt, "type",
                  "a canvas takes the whole screen; its RectTransform would be ignored");
    }
    for (Canvas* c : All<Canvas>(world)) {
        if (c->referenceResolution.x <= 0.f || c->referenceResolution.y <= 0.f)
            f.Add(*c, "referenceResolution", "must be above 0 on both axes");
        if (!InUnit(c->matchWidthOrHeight))
            f.Add(*c, "matchWidthOrHeight", "0 (width) .. 1 (height)");
    }
    for (CanvasGroup* g : All<CanvasGroup>(world))
        if (!InUnit(g->alpha())) f.Add(*g, "alpha", "0..1");
}

void CheckGraphics(const World& world, const Resources& resources, UIFaults& f) {
    for (Graphic* g : All<Graphic>(world)) {
        int count = 0;
        // The cast also counts classes derived from Graphic, so two graphics of different types on
        // one object are still noticed.
        for (auto& c : g->gameObject().components())
            count += dynamic_cast<Graphic*>(c.get()) != nullptr;
        // Each graphic on the object reaches this point with the same count; only the one
        // GetComponent returns reports it, so three graphics give one fault, not three.
        if (count > 1 && g->gameObject().GetComponent<Graphic>() == g)
            f.Add(*g, "type", "an object draws one graphic; " + std::to_string(count) + " found");
    }
    // Read only after a Validate call has returned false, which lets the image and text loops
    // share it.
    std::string error;
    for (Image* im : All<Image>(world)) {
        if (!im->Validate(error)) f.Add(*im, error);
        // An empty path means no texture was chosen and is not a fault; only a named file has to
        // exist.
        if (!im->texture.empty() && !resources.Exists(im->texture))
            f.Add(*im, "texture", "no file '" + im->texture + "'");
    }
    for (ShapeImage* im : All<ShapeImage>(world))
        if (!im->prefab().empty() && !resources.Exists("prefabs/" + im->prefab() + ".json"))
            f.Add(*im, "prefab", "no prefab 'prefabs/" + im->prefab() + ".json'");
    for (Text* t : All<Text>(world))
        if (!t->Validate(error)) f.Add(*t, error);
}

void CheckControls(const World& world, UIFaults& f) {
    for (Selectable* s : All<Selectable>(world)) {
        if (s->fadeDuration < 0.f) f.Add(*s, "fadeDuration", "cannot be negative");
        if (s->pressedScale <= 0.f) f.Add(*s, "pressedScale", "must be above 0");
    }
    for (Slider* s : All<Slider>(world)) {
        // The value is compared only against a usable range: 0..0 reports maxValue alone, while
        // 0..10 with a value of 12 reports value.
        if (s->minValue >= s->maxValue)
            f.Add(*s, "maxValue", "must be above minValue");
        else if (s->value() < s->minValue || s->value() > s->maxValue)
            f.Add(*s, "value", "outside minValue..maxValue");
    }
    for (Scrollbar* s : All<Scrollbar>(world)) {
        if (!InUnit(s->value())) f.Add(*s, "value", "0..1");
        if (!InUnit(s->size())) f.Add(*s, "size", "0..1");
    }
    for (ScrollRect* s : All<ScrollRect>(world)) {
        // Without a viewport the scroll rect's own object takes that role, for both the content
        // and the mask test below.
        const Object* view = s->viewport ? &s->viewport->gameObject() : &s->gameObject();
        // The search starts at the content's parent, so content that is its own viewport is
        // reported, while content nested several levels below the viewport passes.
        if (!s->content)
            f.Add(*s, "content", "not set");
        else if (!IsUnder(s->content->gameObject().parent(), view))
            f.Add(*s, "content", "must sit inside the viewport");
        if (!view->GetComponent<RectMask>())
            f.Add(*s, "viewport", "needs a RectMask, or the content draws outside it");
        if (!s->horizontal && !s->vertical) f.Add(*s, "vertical", "scrolls along no axis");
        // Elasticity is checked only for the Elastic movement type; with another type a zero is
        // accepted.
        if (s->movementType == MovementType::Elastic && s->elasticity <= 0.f)
            f.Add(*s, "elasticity", "must be above 0");
        if (!InUnit(s->decelerationRate)) f.Add(*s, "decelerationRate", "0..1");
    }
    for (GridLayoutGroup* g : All<GridLayoutGroup>(world)) {
        if (g->columns < 1) f.Add(*g, "columns", "at least 1");
        if (g->cellSize.x <= 0.f || g->cellSize.y <= 0.f) f.Add(*g, "cellSize", "must be above 0");
    }
}

}  // namespace

std::vector<std::string> UIValidator::Check(const World& world, const Resources& resources,
                                            const std::string& file) {
    UIFaults f{file, {}};
    CheckRects(world, f);
    CheckGraphics(world, resources, f);
    CheckControls(world, f);
    return f.list;
}

std::vector<std::string> UIValidator::CheckFile(SceneLoader& loader, const std::string& file) {
    std::string error;
    auto doc = loader.resources().LoadJson(file, error);
    // A document that cannot be loaded yields the load error as the only entry.
    if (!doc) return {error};
    World scratch;
    // The file holds a single object tree, so it is wrapped as the one element of an "objects"
    // array to get the shape handed to Build.
    const LoadResult r = loader.Build(
        scratch, nlohmann::json{{"objects", nlohmann::json::array({*doc})}}, file, false);
    // Build errors end the check here, so a partly built tree is never examined and the result
    // holds either loader errors or Check's faults, not a mix.
    if (!r.ok()) return r.errors;
    return Check(scratch, loader.resources(), file);
}

}  // namespace engine
