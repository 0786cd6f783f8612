#pragma once
// A small world drawn by a software renderer into a surface, and geometry probes.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/support/TempDir.h"

namespace rendertest {

using test_support::TempDir;

/// Whether a solid triangle of `list` covers window pixel point `p` (triangles of the
/// transparent edge feather do not count).
inline bool Covers(const engine::DrawList& list, engine::Vec2 p) {
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        if (list.vertices[list.indices[i]].color.a == 0 ||
            list.vertices[list.indices[i + 1]].color.a == 0 ||
            list.vertices[list.indices[i + 2]].color.a == 0)
            continue;
        auto v = [&](int k) {
            auto& q = list.vertices[list.indices[i + k]].position;
            return engine::Vec2{q.x, q.y};
        };
        engine::Vec2 a = v(0), b = v(1), c = v(2);
        float d1 = engine::Vec2::Cross(b - a, p - a), d2 = engine::Vec2::Cross(c - b, p - b),
              d3 = engine::Vec2::Cross(a - c, p - c);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

/// A world with a main camera, drawn into a `w` x `h` surface.
class SoftwareScene {
  public:
    SoftwareScene(int w, int h, const std::string& assets = ".") : screen(w, h), resources(assets) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        target = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::Renderer>(world, target, screen, resources);
        world.SetService<engine::Screen>(&screen);
        world.SetService<engine::Resources>(&resources);
        engine::Object& camObj = world.CreateObject("Main Camera");
        camObj.tag = "MainCamera";
        camera = &camObj.AddComponent<engine::Camera>();
        camera->orthographicSize = 5.f;
        camera->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    }
    ~SoftwareScene() {
        world.DestroySceneObjects();
        world.FlushDestroyed();
        renderer.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    void Draw() { renderer->Draw(); }
    /// The drawn colour at window pixel (x, y).
    SDL_Color Pixel(int x, int y) const {
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    /// The drawn colour at a world point.
    SDL_Color PixelAt(engine::Vec2 world) const {
        engine::Vec2 s = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::World world;
    engine::Screen screen;
    engine::Resources resources;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;
};

inline std::string Str(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

/// Channels within `tol` of (r, g, b).
inline bool Near(SDL_Color c, int r, int g, int b, int tol = 12) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

}  // namespace rendertest
