#pragma once
// Draws the world each frame through the main camera: clears the letterbox bars black and
// the camera's viewport with its background colour, then every active drawable in order
// (see Drawable.h). Geometry is built into a DrawList first (no SDL renderer needed, so it
// can be tested and measured), then submitted with SDL_RenderGeometry, one call per batch.
// The target may be a window's renderer or a software renderer on a surface (headless).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureStore.h"

struct SDL_Renderer;
struct SDL_Texture;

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
    /// For a window: builds the frame and draws only what changed since the frame it last drew
    /// (into a canvas texture kept between frames, then copied to the target). False when
    /// nothing changed: the window, not presented, keeps showing that frame, so a still level
    /// costs no drawing and a pulsing loot only its own square. Invalidate() redraws all.
    bool DrawIfChanged();
    /// What the window showed is lost (uncovered, resized, restored).
    void Invalidate() { shownValid_ = false; }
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

    // What a frame looks like besides its geometry.
    struct Setup {
        SDL_Renderer* target = nullptr;
        PixelRect game, viewport;
        SDL_Color background{};
        bool camera = false;
        std::size_t worldBatches = 0;
        std::uint64_t pictures = 0;
        bool operator==(const Setup& o) const;
    };
    Setup SetupOf(const Camera* cam) const;
    /// Ends the piece begun at `piece` where `out` ends now.
    void Cut(DrawPiece piece, const DrawList& out);
    /// Draws the built frame into the current render target; only inside `limit` when given.
    void Submit(const Camera* cam, const PixelRect* limit = nullptr);
    /// The canvas texture of the target's output size (made again when that changed, and
    /// then `fresh`), or null where the target has no render textures.
    SDL_Texture* Canvas(bool& fresh);
    void DropCanvas();

    // The frame's pieces (one per drawable, one per overlay) and the frame DrawIfChanged
    // last drew, with its setup.
    std::vector<DrawPiece> pieces_;
    FrameDiff shown_;
    Setup shownSetup_;
    bool shownValid_ = false;
    SDL_Texture* canvas_ = nullptr;
    int canvasW_ = 0, canvasH_ = 0;
    bool canvasFailed_ = false;
};

}  // namespace engine
