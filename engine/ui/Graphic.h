#pragma once
// Base of what a canvas draws in an element's rectangle (Image, Text). A graphic that is a
// touch target (`raycastTarget`) takes the touches landing on it; the nearest control above
// it (a button, a scroll view) handles them. At most one graphic per object.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UINode.h"

namespace engine {

class TextureStore;
class TextCache;

/// What a graphic needs while it adds its triangles.
struct UIDrawContext {
    TextureStore& textures;
    TextCache& text;
    /// Window pixels per canvas unit.
    float scale = 1.f;
    /// Canvas units to window pixels.
    Affine2 toPixels;
};

class Graphic : public Component {
  public:
    /// The name reference fields use for "any graphic".
    static constexpr const char* kTypeName = "Graphic";

    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true;
    /// Run-time alpha factor (a toggle fades its checkmark with it); not authored.
    float fade = 1.f;

    /// Appends this frame's triangles for `node` (window pixels) to `out`.
    virtual void Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) = 0;

  protected:
    /// Declares the fields every graphic has: color, raycastTarget.
    void ReflectGraphic(FieldVisitor& v);
    /// `color` with the node's tint and `fade` applied.
    Color FinalColor(const UINode& node) const;
};

}  // namespace engine
