#pragma once
// A headless run of the real engine for UI tests: the UI system wired to the input, the
// renderer and the frame as in the game, UI trees built from JSON by the scene loader, and a
// finger driven in window pixels with a hand-advanced clock.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using nlohmann::json;

constexpr const char* kData = ZORVIK_SOURCE_DIR "/tests/unit/engine/ui/data";
constexpr float kFrame = 1.f / 60.f;

/// Stands for the level: counts what the game's input shows it.
class LevelPointer : public engine::Component {
    ZORVIK_COMPONENT(LevelPointer)
  public:
    int downs = 0, ups = 0, heldFrames = 0;
    void Update() override {
        auto* in = world().Service<engine::Input>();
        downs += in->GetMouseButtonDown(0);
        ups += in->GetMouseButtonUp(0);
        heldFrames += in->GetMouseButton(0);
    }
};

class UIRun {
  public:
    explicit UIRun(int width = 540, int height = 960) {
        engine::RuntimeOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.assetsRoot = kData;
        rt = std::make_unique<engine::Runtime>(o);
        std::string err;
        EXPECT_TRUE(rt->Init(err)) << err;
        level = &world().CreateObject("Level").AddComponent<LevelPointer>();
    }

    engine::World& world() { return rt->world(); }
    engine::UISystem& ui() { return rt->ui(); }

    /// Builds one object tree (a UI file's document) at the root and wakes it.
    engine::Object& Build(const json& doc) {
        auto r = rt->loader().Build(world(), json{{"objects", json::array({doc})}}, "test.json");
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        if (!r.ok()) throw std::runtime_error("UI tree did not build");
        return *r.roots.front();
    }
    /// Builds a file of the test data folder ("ui/sample_panel.json") under `parent`.
    engine::Object& BuildFile(const std::string& file, engine::Object* parent = nullptr) {
        std::vector<std::string> errors;
        engine::Object* o = rt->loader().Instantiate(world(), file, parent, errors);
        EXPECT_NE(o, nullptr) << (errors.empty() ? "" : errors.front());
        if (!o) throw std::runtime_error("UI file did not build");
        return *o;
    }

    void Frame(float dt = kFrame) { rt->Step(dt); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // A finger, window pixels; each change is seen in a frame of its own.
    void Down(engine::Vec2 px) { Send(engine::PointerType::Down, px); }
    void Move(engine::Vec2 px) { Send(engine::PointerType::Move, px); }
    void Up(engine::Vec2 px) { Send(engine::PointerType::Up, px); }
    void Tap(engine::Vec2 px) {
        Down(px);
        Up(px);
    }
    /// Down at `from`, `steps` moves to `to` (one a frame), up there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(engine::Vec2::Lerp(from, to, float(i) / steps));
        Up(to);
    }

    engine::Object& Find(const std::string& name) {
        engine::Object* o = world().FindByName(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* c = Find(name).GetComponent<T>();
        EXPECT_NE(c, nullptr) << name << " has no " << T::kTypeName;
        if (!c) throw std::runtime_error(name + " lacks a component");
        return *c;
    }
    /// Window pixel at the centre of the named element's turned rectangle, freshly laid out.
    engine::Vec2 CentreOf(const std::string& name) {
        ui().Layout();
        auto& rt = Get<engine::RectTransform>(name);
        return rt.LocalToScreen(rt.rect().center());
    }
    /// The element's rectangle of a fresh layout, canvas units.
    engine::UIRect RectOf(const std::string& name) {
        ui().Layout();
        return Get<engine::RectTransform>(name).rect();
    }

    std::unique_ptr<engine::Runtime> rt;
    LevelPointer* level = nullptr;

  private:
    void Send(engine::PointerType type, engine::Vec2 px) {
        rt->input().Inject({type, px});
        Frame();
    }
};

/// A rectangle component entry: anchors at one point, a size and a place.
inline json Rect(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos = {},
                 engine::Vec2 pivot = {0.5f, 0.5f}) {
    return {{"type", "RectTransform"},
            {"anchorMin", {anchor.x, anchor.y}},
            {"anchorMax", {anchor.x, anchor.y}},
            {"pivot", {pivot.x, pivot.y}},
            {"anchoredPosition", {pos.x, pos.y}},
            {"sizeDelta", {size.x, size.y}}};
}

/// A rectangle that fills its parent, inset by `inset` canvas units.
inline json Stretch(float inset = 0.f) {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"offsetMin", {inset, inset}},
            {"offsetMax", {-inset, -inset}}};
}

inline json Element(const std::string& name, json components, json children = json::array()) {
    return {
        {"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

/// A canvas at the default reference (1080 x 1920, matching width) holding `children`.
inline json CanvasWith(json children) {
    return Element("Canvas", json::array({{{"type", "Canvas"}}}), std::move(children));
}

/// A button: a plain image with a Button, `size` canvas units at `pos` from the centre.
inline json ButtonAt(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {300, 120}) {
    return Element(name, json::array({Rect({0.5f, 0.5f}, size, pos),
                                      {{"type", "Image"}, {"color", "#4080C0"}},
                                      {{"type", "Button"}}}));
}

}  // namespace uitest
