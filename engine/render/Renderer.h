#pragma once
// Draws the world each frame through the main camera: clears the letterbox bars black and
// the camera's viewport with its background colour, then every active drawable in order
// (see Drawable.h). Geometry is built into a DrawList first (no SDL renderer needed, so it
// can be tested and measured), then submitted with SDL_RenderGeometry, one call per batch.
// The target may be a window's renderer or a software renderer on a surface (headless).
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureStore.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Drawable;
class Resources;
class Screen;

/// Geometry drawn over the world in window pixels, clipped to the game rect (the UI canvas
/// plugs in here).
class OverlayPass {
  public:
    virtual ~OverlayPass() = default;
    /// Appends this frame's triangles in window pixels to `out`.
    virtual void BuildOverlay(DrawList& out, TextureStore& textures, TextCache& text,
                              const Screen& screen) = 0;
};

class Renderer : public System {
  public:
    /// `target` may be null (build only). None of the arguments is owned; the target must
    /// outlive this Renderer or be replaced with SetTarget first.
    Renderer(World& world, SDL_Renderer* target, Screen& screen, Resources& resources);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws into another SDL renderer (or none); textures of the old one are freed.
    void SetTarget(SDL_Renderer* target);
    SDL_Renderer* target() const { return target_; }

    /// The frame's geometry into `out` (cleared first): the world through the main camera,
    /// then the overlays. Returns that camera, or null when the world has none (then only
    /// the overlays are built).
    Camera* Build(DrawList& out);
    /// Draws `pass` after the world each frame, in the order added. Not owned.
    void AddOverlay(OverlayPass* pass) { overlays_.push_back(pass); }
    void RemoveOverlay(OverlayPass* pass) { std::erase(overlays_, pass); }
    /// Builds and submits one frame to the target (does nothing without a target).
    void Draw();
    /// System hook: draws when registered as a system.
    void Frame() override { Draw(); }

    /// Draws the current frame again (a window's back buffer is undefined after it was
    /// presented), reads it back and writes it as a PNG. False with `error` set on failure.
    bool SaveScreenshot(const std::string& pngPath, std::string& error);

    TextureStore& textures() { return textures_; }
    TextCache& text() { return text_; }
    /// The geometry of the last built frame.
    const DrawList& lastFrame() const { return frame_; }

  private:
    World& world_;
    SDL_Renderer* target_;
    Screen& screen_;
    TextureStore textures_;
    TextCache text_;
    DrawList frame_;
    std::vector<Drawable*> drawables_;
    std::vector<OverlayPass*> overlays_;
    // Batches before this index belong to the world (clipped to the camera's viewport).
    std::size_t worldBatches_ = 0;
};

}  // namespace engine
