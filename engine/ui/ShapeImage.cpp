/*
 * Hosts trees of sprite renderers inside a UI element and draws them through the canvas's draw
 * list. SetPrefab builds a tree or reuses a kept one and switches which root is active; Populate
 * then walks the active children each time, sorts what it finds and draws it scaled to the
 * element's rectangle. Whatever Gather or SetPrefab meets is flagged hostedByOverlay, which keeps
 * the level's camera from drawing it as well.
 */
#include "engine/ui/ShapeImage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

/// `o`'s local units to `host`'s, through their world transforms (as the camera would see
/// them), so that a tree looks the same hosted as in the level.
Affine2 LocalToHost(const Object& o, const Object& host) {
    // Three probe points define the whole affine map: the images of the origin and of the two unit
    // points, with the differences giving the matrix columns.
    const Vec2 origin = host.InverseTransformPoint(o.TransformPoint({0.f, 0.f}));
    const Vec2 ax = host.InverseTransformPoint(o.TransformPoint({1.f, 0.f})) - origin;
    const Vec2 ay = host.InverseTransformPoint(o.TransformPoint({0.f, 1.f})) - origin;
    return {ax.x, ay.x, ax.y, ay.y, origin.x, origin.y};
}

}  // namespace

void ShapeImage::Reflect(FieldVisitor& v) {
    ReflectGraphic(v);
    v.Field("prefab", prefab_);
}

void ShapeImage::Awake() {
    if (prefab_.empty()) return;
    // Moved to a separate string so that SetPrefab's reference argument does not alias the field
    // it overwrites.
    const std::string authored = std::exchange(prefab_, std::string());
    SetPrefab(authored);
}

void ShapeImage::OnEnable() {
    // This pass matters for the hostedByOverlay flags it sets; the list itself is collected again
    // in Populate.
    shapes_.clear();
    for (Object* child : gameObject().children()) Gather(*child);
}

Object* ShapeImage::shown() const {
    for (const auto& [name, root] : built_)
        if (name == prefab_ && !root->IsDestroyed()) return root;
    return nullptr;
}

bool ShapeImage::SetPrefab(const std::string& name) {
    // A tree destroyed elsewhere is forgotten first, so its prefab is built anew and the loop at
    // the end touches live roots only.
    std::erase_if(built_, [](const auto& b) { return b.second->IsDestroyed(); });
    prefab_ = name;
    Object* show = shown();
    if (!show && !name.empty()) {
        SceneLoader* loader = world().scenes().loader();
        std::vector<std::string> errors;
        show = loader ? loader->Instantiate(world(), "prefabs/" + name + ".json", &gameObject(),
                                            errors)
                      : nullptr;
        if (!show) {
            std::string why = loader ? "" : "no scene loader";
            for (const auto& e : errors) why += (why.empty() ? "" : "; ") + e;
            Log::Write("ShapeImage on '" + gameObject().Path() + "': prefab '" + name +
                       "' not shown: " + why);
            prefab_.clear();
            return false;
        }
        built_.emplace_back(name, show);
        // Taken over at once: the camera must not draw it, even in the frame it was made.
        std::vector<SpriteRenderer*> made;
        // The true argument includes inactive objects, so parts switched on later are already
        // flagged.
        show->GetComponentsInChildren(made, true);
        for (SpriteRenderer* s : made) s->hostedByOverlay = true;
    }
    // With an empty name `show` is null, so every built root is hidden.
    for (const auto& [built, root] : built_) root->SetActive(root == show);
    return true;
}

void ShapeImage::Gather(Object& o) {
    // Stops the whole branch, not just this object: a nested UI element and everything below it
    // are left out of this picture.
    if (!o.activeSelf() || o.GetComponent<RectTransform>()) return;
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && !s->destroyed()) {
            // Flagged even while disabled, so enabling the renderer later does not hand it to the
            // camera.
            s->hostedByOverlay = true;
            if (s->enabled()) shapes_.push_back(s);
        }
    for (Object* child : o.children()) Gather(*child);
}

void ShapeImage::Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) {
    shapes_.clear();
    for (Object* child : gameObject().children()) Gather(*child);
    const Vec2 size = node.rect.size();
    const Color tint = FinalColor(node);
    if (size.x <= 0.f || size.y <= 0.f || tint.a <= 0.f || shapes_.empty()) return;
    // The stable sort keeps Gather's parent-before-child order for ties. At equal sortingOrder, z
    // 5 is drawn before z 1 and so lies beneath it.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().position().z > b->gameObject().position().z;
    });
    // In a 100 by 60 rectangle one local unit becomes 60, so a shape at x 0.5 sits 30 to the right
    // of the centre.
    const float unit = std::min(size.x, size.y);
    const Vec2 c = node.rect.center();
    // Transforms apply from right to left: shape to this object, then to the rectangle, the canvas
    // and finally pixels.
    const Affine2 place =
        Compose(Compose(ctx.toPixels, node.toCanvas), {unit, 0.f, 0.f, unit, c.x, c.y});
    for (SpriteRenderer* s : shapes_)
        s->DrawAt(out, ctx.textures, Compose(place, LocalToHost(s->gameObject(), gameObject())),
                  tint);
}

}  // namespace engine
