#pragma once
// Base of every component the Renderer draws. Drawing order: lower sortingOrder first, then
// higher z first (the camera looks along +z, so a larger z is farther away), then creation
// order.
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/View.h"

namespace engine {

class TextureStore;
class TextCache;

/// What a drawable needs while it adds its triangles.
struct DrawContext {
    View view;
    TextureStore& textures;
    TextCache& text;
};

class Drawable : public Component {
  public:
    int sortingOrder = 0;
    /// Set by whatever draws this drawable itself (a UI element showing a shape tree): the
    /// camera then skips it. Not authored.
    bool hostedByOverlay = false;
    /// Appends this frame's triangles in window pixels to `out`.
    virtual void Draw(DrawList& out, DrawContext& ctx) = 0;

  protected:
    /// The object's local units to window pixels through `view`.
    Affine2 LocalToScreen(const View& view) const;
    /// Logs `message` (prefixed with the object path) the first time only.
    void WarnOnce(const std::string& message);

  private:
    bool warned_ = false;
};

}  // namespace engine
