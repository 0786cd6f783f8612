// A level-play scene run without a window: World + PhysicsWorld + SceneLoader with the engine
// and level-play components, Input fed by direct injection, a hand-set frame delta.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "src/common/GameEvents.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/LevelplayComponents.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"

// Builds a playable level from test data and drives it one fixed frame at a time. The constructor
// registers components, loads physics settings and the scene, then initialises the controller, so
// a test can act at once. Down, DragTo and Up turn world positions into screen input and each
// advance at least one frame, sharing `finger_` as the last position. Game events gather in
// `events` with their game time, for Count and TimeOf to search.
class LevelplayScene {
  public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit LevelplayScene(const std::string& scene)
        : resources(std::string(ZORVIK_SOURCE_DIR) + "/tests/scenes/data/levelplay"),
          loader(resources, registry) {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        RegisterLevelplayComponents(registry);
        std::string err;
        auto settings = resources.LoadJson("settings/physics.json", err);
        EXPECT_TRUE(settings && engine::LoadPhysicsSettings(world, *settings, err)) << err;
        physics = std::make_unique<engine::PhysicsWorld>(world);
        world.SetService<engine::Input>(&input);
        // Connected before the scene loads, so events raised while loading are kept too. The
        // callback holds `this`, so the fixture must stay where it was built.
        listening = GameEvents::Listen([this](const nlohmann::json& e) {
            events.push_back(e);
            events.back()["t"] = world.time.time();
        });
        engine::LoadResult r = loader.LoadScene(world, scene);
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        // Pending starts run before Init, so the controller sets up a level whose components have
        // started.
        world.RunPendingStarts();
        controller = world.FindObjectOfType<LevelController>(true);
        controller->Init();
    }
    ~LevelplayScene() {
        // The order matters: no event may be recorded during teardown, scene objects go while
        // physics still exists, and the world lets go of the physics system before its unique_ptr
        // frees it.
        listening.Disconnect();
        world.DestroySceneObjects();
        world.RemoveSystem(physics.get());
    }

    engine::Object& Obj(const std::string& name) {
        engine::Object* o = nullptr;
        // The loop does not stop at a match, so the last live object of that name is returned.
        for (auto& p : world.objects())
            if (p->name() == name && !p->IsDestroyed()) o = p.get();
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    TriggerBase& Trigger(const std::string& name) { return *Obj(name).GetComponent<TriggerBase>(); }
    RopeManager& rope() { return *RopeManager::Instance; }
    J_TestPointer& pointer() { return *J_TestPointer::Instance; }
    engine::Object& hand() { return HandControl::Instance->gameObject(); }
    engine::Vec2 handPos() { return hand().position2D(); }

    void Frame() {
        input.BeginFrame();
        world.Tick(kFrame);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.5 seconds divided by the float kFrame comes
        // just under 30 and would otherwise be cut to 29.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
    }
    engine::Vec2 Screen(engine::Vec2 w) {
        return engine::Camera::main(world)->WorldToScreenPoint(w);
    }
    void Down(engine::Vec2 w) {
        input.Inject({engine::PointerType::Down, Screen(w)});
        finger_ = w;
        Frame();
    }
    /// Moves the held finger to `w` at `speed` world units per second, a frame at a time.
    void DragTo(engine::Vec2 w, float speed = 6.f) {
        const float step = speed * kFrame;
        // At the default speed a step is 0.1 units, so a drag of 0.25 stops at 0.1 and 0.2, then
        // lands exactly on `w`: three frames. A drag to the current position still takes one.
        // `speed` must be above zero or the loop never ends.
        while (engine::Vec2::Distance(finger_, w) > step) {
            finger_ = finger_ + (w - finger_).Normalized() * step;
            input.Inject({engine::PointerType::Move, Screen(finger_)});
            Frame();
        }
        finger_ = w;
        input.Inject({engine::PointerType::Move, Screen(w)});
        Frame();
    }
    void DragAlong(const std::vector<engine::Vec2>& path, float speed = 6.f) {
        for (auto p : path) DragTo(p, speed);
    }
    void Up() {
        input.Inject({engine::PointerType::Up, Screen(finger_)});
        Frame();
    }
    /// Events named `name` seen so far.
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.value("event", "") == name;
        return n;
    }
    /// Game time of the first event named `name`, or -1.
    double TimeOf(const std::string& name) const {
        for (auto& e : events)
            if (e.value("event", "") == name) return e.value("t", -1.0);
        return -1;
    }
    double Now() const { return world.time.time(); }

    // Declared first so that it is destroyed last, after the physics and input it was given.
    engine::World world;
    engine::Resources resources;
    engine::ComponentRegistry registry;
    engine::SceneLoader loader;
    std::unique_ptr<engine::PhysicsWorld> physics;
    engine::Input input;
    LevelController* controller = nullptr;
    std::vector<nlohmann::json> events;
    engine::Connection listening;

  private:
    engine::Vec2 finger_;
};
