/*
 * Builds one draw list per frame from the world's drawables and the overlays, then sends it to
 * SDL. Build fills frame_, pieces_ and worldBatches_, and Submit reads them, so Build has to run
 * first. Draw does both unconditionally. DrawIfChanged compares the new list with the last one
 * shown and repaints nothing, a dirty rectangle or everything, using a canvas texture that keeps
 * the previous picture between frames.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"

namespace engine {

Renderer::Renderer(World& world, SDL_Renderer* target, Screen& screen, Resources& resources)
    : world_(world), target_(target), screen_(screen), text_(textures_) {
    textures_.SetResources(&resources);
}

Renderer::~Renderer() {
    DropCanvas();
    // The text cache hands its textures back to the store, so it goes first.
    text_.Clear();
}

// SDL textures belong to the renderer that made them, so the canvas and the store's textures go
// before the pointer changes. Call this while the old SDL renderer still exists.
void Renderer::SetTarget(SDL_Renderer* target) {
    DropCanvas();
    textures_.DropTextures();
    target_ = target;
}

// The piece arrives holding the list sizes from before its owner drew. If it started at vertex 100
// and the list now has 111, its count is 11.
void Renderer::Cut(DrawPiece piece, const DrawList& out) {
    piece.vertexCount = static_cast<int>(out.vertices.size()) - piece.firstVertex;
    piece.indexCount = static_cast<int>(out.indices.size()) - piece.firstIndex;
    pieces_.push_back(piece);
}

// Without a main camera the world is left out, but overlays are still built and null is returned.
Camera* Renderer::Build(DrawList& out) {
    out.Clear();
    pieces_.clear();
    Camera* cam = Camera::main(world_);
    if (cam) {
        drawables_.clear();
        for (Drawable* d : world_.FindObjectsOfType<Drawable>())
            if (d->enabled() && !d->hostedByOverlay) drawables_.push_back(d);
        // Lower sortingOrder is drawn first and so ends up underneath. Within one order the larger
        // z goes first, and full ties keep the order the world returned them in, which stops equal
        // objects from swapping places between frames.
        std::stable_sort(drawables_.begin(), drawables_.end(), [](Drawable* a, Drawable* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->gameObject().position().z > b->gameObject().position().z;
        });
        DrawContext ctx{cam->ViewOn(screen_), textures_, text_};
        for (Drawable* d : drawables_) {
            const DrawPiece before{d, static_cast<int>(out.vertices.size()), 0,
                                   static_cast<int>(out.indices.size()), 0};
            d->Draw(out, ctx);
            Cut(before, out);
        }
    }
    // Batches below this index belong to the world and are clipped to the viewport; the rest are
    // overlay batches.
    worldBatches_ = out.batches.size();
    // Overlays start a batch of their own so the clip can change between the two.
    if (!overlays_.empty())
        out.batches.push_back({0, static_cast<int>(out.indices.size()), 0, false, {}});
    for (OverlayPass* pass : overlays_) {
        const DrawPiece before{pass, static_cast<int>(out.vertices.size()), 0,
                               static_cast<int>(out.indices.size()), 0};
        pass->BuildOverlay(out, textures_, text_, screen_);
        Cut(before, out);
    }
    return cam;
}

void Renderer::Draw() {
    Submit(Build(frame_));
}

// Covers what affects the picture without being in the draw list. Background alpha is left out
// because Submit fills with 255 whatever it is.
bool Renderer::Setup::operator==(const Setup& o) const {
    return target == o.target && game == o.game && viewport == o.viewport &&
           background.r == o.background.r && background.g == o.background.g &&
           background.b == o.background.b && camera == o.camera && worldBatches == o.worldBatches &&
           pictures == o.pictures;
}

Renderer::Setup Renderer::SetupOf(const Camera* cam) const {
    Setup s;
    s.target = target_;
    s.game = screen_.gameRect();
    s.camera = cam != nullptr;
    // With no camera the viewport and background keep their defaults, so two such setups still
    // compare equal.
    if (cam) {
        s.viewport = cam->ViewOn(screen_).viewport;
        s.background = ToSdlColor(cam->backgroundColor);
    }
    s.worldBatches = worldBatches_;
    s.pictures = textures_.changes();
    return s;
}

bool Renderer::DrawIfChanged() {
    Camera* cam = Build(frame_);
    if (!target_) return false;
    const Setup setup = SetupOf(cam);
    bool fresh = false;
    SDL_Texture* canvas = Canvas(fresh);
    PixelRect dirty;
    // A full repaint is the starting point. Comparing makes sense only when the last shown frame
    // is valid, the canvas still holds it and the setup is the same.
    FrameDiff::Change change = FrameDiff::Change::All;
    if (shownValid_ && !fresh && setup == shownSetup_)
        change = shown_.Compare(frame_, pieces_, dirty);
    // Leaving here keeps the stored frame as it is, since it still matches what is shown.
    if (change == FrameDiff::Change::None) return false;
    if (canvas) {
        SDL_SetRenderTarget(target_, canvas);
        // The canvas holds the whole previous frame, so repainting the dirty part completes the
        // new one.
        Submit(cam, change == FrameDiff::Change::Part ? &dirty : nullptr);
        SDL_SetRenderTarget(target_, nullptr);
        // The whole canvas is copied even after a partial repaint, because SDL does not promise
        // that the window's buffer survives a present.
        SDL_RenderCopy(target_, canvas, nullptr, nullptr);
    } else {
        // With no canvas there is no old picture to build on, so the dirty rectangle is not used.
        Submit(cam);
    }
    // Drawing may have made SDL textures, never pictures: the setup still holds.
    shown_.Keep(frame_, pieces_);
    shownSetup_ = setup;
    shownValid_ = true;
    return true;
}

// Returns null when the frame must go straight to the target. `fresh` is set only when a texture
// was just created, whose contents are undefined until a full repaint.
SDL_Texture* Renderer::Canvas(bool& fresh) {
    int w = 0, h = 0;
    if (canvasFailed_ || SDL_GetRendererOutputSize(target_, &w, &h) != 0 || w <= 0 || h <= 0)
        return nullptr;
    if (canvas_ && (w != canvasW_ || h != canvasH_)) DropCanvas();
    if (!canvas_) {
        canvas_ =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!canvas_) {
            // Every frame is then drawn whole, straight to the window.
            canvasFailed_ = true;
            Log::Write(std::string("renderer: no canvas texture, frames are drawn whole: ") +
                       SDL_GetError());
            return nullptr;
        }
        // Copying must replace the target's pixels, not blend with them.
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        canvasW_ = w, canvasH_ = h;
        fresh = true;
    }
    return canvas_;
}

void Renderer::DropCanvas() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    // The next DrawIfChanged then repaints everything instead of comparing with a picture that is
    // gone.
    shownValid_ = false;
}

// A null `limit` repaints the whole target; otherwise each clip is cut down to it, so pixels
// outside keep their old contents.
void Renderer::Submit(const Camera* cam, const PixelRect* limit) {
    if (!target_) return;
    // Clips to `r` (null: the whole target) within the limit; false when nothing is left.
    auto clipTo = [this, limit](const SDL_Rect* r) {
        if (!limit) return SDL_RenderSetClipRect(target_, r) == 0;
        const SDL_Rect l{limit->x, limit->y, limit->w, limit->h};
        SDL_Rect both = l;
        // An empty clip would switch clipping off in SDL: nothing is drawn instead.
        if (r && !SDL_IntersectRect(r, &l, &both)) return false;
        if (both.w <= 0 || both.h <= 0) return false;
        return SDL_RenderSetClipRect(target_, &both) == 0;
    };
    if (!clipTo(nullptr)) return;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    // Black remains visible wherever neither the viewport nor an overlay paints.
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    // Clearing ignores the clip; filling keeps to it.
    if (limit)
        SDL_RenderFillRect(target_, nullptr);
    else
        SDL_RenderClear(target_);
    const PixelRect game = screen_.gameRect();
    SDL_Rect gameRect{game.x, game.y, game.w, game.h};
    bool worldShows = true;
    if (cam) {
        const PixelRect vp = cam->ViewOn(screen_).viewport;
        SDL_Rect rect{vp.x, vp.y, vp.w, vp.h};
        SDL_Color bg = ToSdlColor(cam->backgroundColor);
        SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(target_, &rect);
        worldShows = clipTo(&rect);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    const int nv = static_cast<int>(frame_.vertices.size());
    // Overlay batches stay inside the game rect, and inside their own clip when they have one.
    bool overlayClipSet = false, overlayShows = false;
    SDL_Rect overlayClip{};
    for (std::size_t i = 0; i < frame_.batches.size(); ++i) {
        const DrawBatch& b = frame_.batches[i];
        if (b.indexCount == 0) continue;
        if (i < worldBatches_ && !worldShows) continue;
        if (i >= worldBatches_) {
            SDL_Rect clip = gameRect;
            SDL_Rect own{b.clip.x, b.clip.y, b.clip.w, b.clip.h};
            // An empty clip would switch clipping off in SDL: such a batch shows nothing.
            if (b.clipped && !SDL_IntersectRect(&gameRect, &own, &clip)) continue;
            // The clip is set only when it differs from the previous overlay batch's. overlayShows
            // remembers the outcome, so later batches with the same clip are skipped too when it
            // lies outside the limit. The first overlay batch always sets it, replacing the
            // world's clip.
            if (!overlayClipSet || !SDL_RectEquals(&clip, &overlayClip)) {
                overlayShows = clipTo(&clip);
                overlayClip = clip;
                overlayClipSet = true;
            }
            if (!overlayShows) continue;
        }
        SDL_Texture* tex = b.texture ? textures_.Get(b.texture, target_) : nullptr;
        // Texture 0 means plain colours and draws with a null SDL texture; a batch whose texture
        // cannot be had is skipped, not drawn untextured.
        if (b.texture && !tex) continue;
        // Indices count from the start of the frame's vertex array, so the full array goes with
        // each batch and only the index range moves.
        SDL_RenderGeometry(target_, tex, frame_.vertices.data(), nv,
                           frame_.indices.data() + b.firstIndex, b.indexCount);
    }
    // Lifts the clip so that it does not cut whatever is drawn to this target next.
    SDL_RenderSetClipRect(target_, nullptr);
}

bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!target_) {
        error = "screenshot: nothing is drawn (no render target)";
        return false;
    }
    // Draws a whole frame first, because SDL pixels have to be read back before the target is
    // presented.
    Draw();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(target_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("screenshot: no output size: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    // The requested format matches the surface's, and its pitch tells SDL how far apart the rows
    // are.
    bool ok = SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) error = std::string("screenshot: reading pixels failed: ") + SDL_GetError();
    if (ok && IMG_SavePNG(shot, pngPath.c_str()) != 0) {
        ok = false;
        error = "screenshot: could not write '" + pngPath + "': " + IMG_GetError();
    }
    // Both the read and the write failure fall through to here, so the surface is freed on every
    // path that created it.
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
