#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"

namespace engine {

Renderer::Renderer(World& world, SDL_Renderer* target, Screen& screen, Resources& resources)
    : world_(world), target_(target), screen_(screen), text_(textures_) {
    textures_.SetResources(&resources);
}

Renderer::~Renderer() {
    // The text cache hands its textures back to the store, so it goes first.
    text_.Clear();
}

void Renderer::SetTarget(SDL_Renderer* target) {
    textures_.DropTextures();
    target_ = target;
}

Camera* Renderer::Build(DrawList& out) {
    out.Clear();
    Camera* cam = Camera::main(world_);
    if (cam) {
        drawables_.clear();
        for (Drawable* d : world_.FindObjectsOfType<Drawable>())
            if (d->enabled() && !d->hostedByOverlay) drawables_.push_back(d);
        std::stable_sort(drawables_.begin(), drawables_.end(), [](Drawable* a, Drawable* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->gameObject().position().z > b->gameObject().position().z;
        });
        DrawContext ctx{cam->ViewOn(screen_), textures_, text_};
        for (Drawable* d : drawables_) d->Draw(out, ctx);
    }
    worldBatches_ = out.batches.size();
    // Overlays start a batch of their own so the clip can change between the two.
    if (!overlays_.empty())
        out.batches.push_back({0, static_cast<int>(out.indices.size()), 0, false, {}});
    for (OverlayPass* pass : overlays_) pass->BuildOverlay(out, textures_, text_, screen_);
    return cam;
}

void Renderer::Draw() {
    Camera* cam = Build(frame_);
    if (!target_) return;
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    const PixelRect game = screen_.gameRect();
    SDL_Rect gameRect{game.x, game.y, game.w, game.h};
    if (cam) {
        const PixelRect vp = cam->ViewOn(screen_).viewport;
        SDL_Rect rect{vp.x, vp.y, vp.w, vp.h};
        SDL_Color bg = ToSdlColor(cam->backgroundColor);
        SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(target_, &rect);
        SDL_RenderSetClipRect(target_, &rect);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    const int nv = static_cast<int>(frame_.vertices.size());
    // Overlay batches stay inside the game rect, and inside their own clip when they have one.
    bool overlayClipSet = false;
    SDL_Rect overlayClip{};
    for (std::size_t i = 0; i < frame_.batches.size(); ++i) {
        const DrawBatch& b = frame_.batches[i];
        if (b.indexCount == 0) continue;
        if (i >= worldBatches_) {
            SDL_Rect clip = gameRect;
            SDL_Rect own{b.clip.x, b.clip.y, b.clip.w, b.clip.h};
            // An empty clip would switch clipping off in SDL: such a batch shows nothing.
            if (b.clipped && !SDL_IntersectRect(&gameRect, &own, &clip)) continue;
            if (!overlayClipSet || !SDL_RectEquals(&clip, &overlayClip)) {
                SDL_RenderSetClipRect(target_, &clip);
                overlayClip = clip;
                overlayClipSet = true;
            }
        }
        SDL_Texture* tex = b.texture ? textures_.Get(b.texture, target_) : nullptr;
        if (b.texture && !tex) continue;
        SDL_RenderGeometry(target_, tex, frame_.vertices.data(), nv,
                           frame_.indices.data() + b.firstIndex, b.indexCount);
    }
    SDL_RenderSetClipRect(target_, nullptr);
}

bool Renderer::SaveScreenshot(const std::string& pngPath, std::string& error) {
    if (!target_) {
        error = "screenshot: nothing is drawn (no render target)";
        return false;
    }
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
    bool ok = SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) error = std::string("screenshot: reading pixels failed: ") + SDL_GetError();
    if (ok && IMG_SavePNG(shot, pngPath.c_str()) != 0) {
        ok = false;
        error = "screenshot: could not write '" + pngPath + "': " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
