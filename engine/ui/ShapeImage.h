#pragma once
// Shows a picture made of vector shapes (the sprite renderers of a prefab, as the level draws
// them) in an element's rectangle: an icon drawn in the same style as the level's art. The
// shapes are the SpriteRenderers of the objects under this element, down to the next UI
// element: a prefab built here (SetPrefab, or the `prefab` field) and any authored children.
// They are drawn by the canvas, never by the level's camera.
//
// Placement: the tree's origin sits at the rectangle's centre and one local unit spans the
// rectangle's shorter side (aspect kept), so a prefab fitting the unit square fills the
// element. Shapes draw by sortingOrder, then farther z first, then hierarchy order, tinted by
// `color` and the groups above (a group's alpha fades the whole picture).
//
// Scene JSON fields: prefab ("icons/coin" = prefabs/icons/coin.json; "" = authored children
// only), color, raycastTarget.
// Example: {"type": "ShapeImage", "prefab": "icons/coin", "raycastTarget": false}
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class SpriteRenderer;

class ShapeImage : public Graphic {
    ZORVIK_COMPONENT(ShapeImage)
  public:
    void Reflect(FieldVisitor& v) override;
    /// Builds the authored prefab, if any.
    void Awake() override;
    /// Takes over the shapes authored under it, before anything is drawn.
    void OnEnable() override;
    void Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) override;

    /// Shows prefab `name` (a path below prefabs/, without ".json") as the picture; "" shows
    /// none. A prefab is built under this element the first time it is shown and kept, hidden,
    /// while another is shown. False, with a log line, when it cannot be built (nothing shown).
    bool SetPrefab(const std::string& name);
    /// The prefab shown ("" for none).
    const std::string& prefab() const { return prefab_; }
    /// The root of the tree built for the prefab shown, or null.
    Object* shown() const;

  private:
    /// Collects (and takes over) the sprite renderers under `o`, active ones only.
    void Gather(Object& o);

    std::string prefab_;
    std::vector<std::pair<std::string, Object*>> built_;  // prefab name, tree root
    std::vector<SpriteRenderer*> shapes_;                 // this frame's, in drawing order
};

}  // namespace engine
