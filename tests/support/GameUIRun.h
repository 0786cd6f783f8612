#pragma once
// A headless run of the real engine over the game's own assets, for tests of the game's UI:
// an in-memory store with the currencies and the item catalogue read from it, the number
// displays registered, UI files built under a screen canvas, a hand-advanced clock, and
// screenshots read back pixel by pixel.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "src/common/GameResources.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/LoadItemResources.h"
#include "src/save/JSaveCore.h"
#include "src/ui/screens/NumberDisplayComponents.h"
#include "tests/support/LogCapture.h"

namespace game_ui_test {

constexpr float kFrame = 1.f / 60.f;

struct Rgb {
    int r, g, b;
};

class GameUIRun {
  public:
    explicit GameUIRun(int width = 540, int height = 960) {
        engine::RuntimeOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.assetsRoot = ZORVIK_SOURCE_DIR "/assets";
        rt = std::make_unique<engine::Runtime>(o);
        std::string err;
        EXPECT_TRUE(rt->Init(err)) << err;
        RegisterNumberDisplayComponents(rt->registry());
        JSaveCore::ResetRecord();
        GameResources::Use(&rt->resources());
        LoadItemResources::Instance().Load(&rt->resources());
        CurrencyManager::Instance().Reload();
    }
    ~GameUIRun() {
        if (shot_) SDL_FreeSurface(shot_);
        rt.reset();
        GameResources::Use(nullptr);
        LoadItemResources::Instance().Load(nullptr);
    }

    engine::World& world() { return rt->world(); }
    CurrencyManager& currencies() { return CurrencyManager::Instance(); }

    /// A screen canvas (1080 x 1920, matching width and height evenly) at the root.
    engine::Object& Canvas() {
        engine::Object& o = world().CreateObject("Canvas");
        auto& c = o.AddComponent<engine::Canvas>();
        c.matchWidthOrHeight = 0.5f;
        return o;
    }
    /// The UI file `file` ("prefabs/ui/coin_balance.json") built under `parent`.
    engine::Object& BuildFile(const std::string& file, engine::Object* parent) {
        std::vector<std::string> errors;
        engine::Object* o = rt->loader().Instantiate(world(), file, parent, errors);
        EXPECT_NE(o, nullptr) << (errors.empty() ? "" : errors.front());
        if (!o) throw std::runtime_error("UI file did not build");
        return *o;
    }
    /// One object tree (scene format) built under `parent` and woken.
    engine::Object& Build(const nlohmann::json& doc, engine::Object* parent) {
        auto r = rt->loader().Build(world(), nlohmann::json{{"objects", {doc}}}, "test.json");
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        if (!r.ok()) throw std::runtime_error("tree did not build");
        if (parent) r.roots.front()->SetParent(parent, false);
        return *r.roots.front();
    }

    void Frame(float dt = kFrame) { rt->Step(dt); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// Frames of kFrame until `seconds` have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// The first live object named `name`, inactive ones too, or null.
    engine::Object* Find(const std::string& name) {
        for (const auto& o : world().objects())
            if (o->name() == name && !o->IsDestroyed()) return o.get();
        return nullptr;
    }
    /// The named object's component (inactive objects too).
    template <class T>
    T& Get(const std::string& name) {
        engine::Object* o = Find(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name << " has no " << T::kTypeName;
        if (!c) throw std::runtime_error(name + " lacks a component");
        return *c;
    }
    /// Window pixel at the centre of the named element, freshly laid out.
    engine::Vec2 CentreOf(const std::string& name) {
        rt->ui().Layout();
        auto& r = Get<engine::RectTransform>(name);
        return r.LocalToScreen(r.rect().center());
    }

    /// Draws the frame into build/screenshots/`name` and keeps it for At().
    void Shoot(const std::string& name) {
        std::filesystem::create_directories(ZORVIK_BINARY_DIR "/screenshots");
        const std::string file = std::string(ZORVIK_BINARY_DIR "/screenshots/") + name;
        std::string err;
        ASSERT_TRUE(rt->SaveScreenshot(file, err)) << err;
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        if (shot_) SDL_FreeSurface(shot_);
        shot_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    /// The colour of window pixel `px` in the last screenshot.
    Rgb At(engine::Vec2 px) const {
        auto* p = static_cast<Uint8*>(shot_->pixels) + int(px.y) * shot_->pitch + int(px.x) * 4;
        return {p[0], p[1], p[2]};
    }

    test_support::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;

  private:
    SDL_Surface* shot_ = nullptr;
};

}  // namespace game_ui_test
