// The shipped game headless with its main canvas, for the tests of the HUD and the result
// screen: real levels played along their hint paths or into a hazard, UI elements tapped by
// name through the real touch routing, a hand-advanced clock, the run's transcript kept with
// its game times, and an ad facade whose level-end step can be held back.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "src/common/GameEvents.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/LevelSession.h"
#include "src/devtools/LevelTranscript.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/triggers/TriggerBase.h"
#include "src/levels/DataCollectScene.h"
#include "src/ui/screens/UIGameManager.h"
#include "tests/scenes/HeldAds.h"
#include "tests/scenes/test_shipped_run.h"

class ScreensRun : public ShippedRun {
  public:
    static constexpr float kFrame = 1.f / 60.f;

    ScreensRun()
        : listening_(GameEvents::Listen([this](const nlohmann::json& e) {
              nlohmann::json line = e;
              line["t"] = Now();
              events.push_back(std::move(line));
          })) {
        adsPort_ = rt->world().ports().Install<IAdFacade>(ads);
        sceneLoads_ = ConnectLevelTranscript(rt->world());
    }

    engine::World& world() { return rt->world(); }
    double Now() { return rt->world().time.time(); }
    void Frame() { rt->StepHeadless(); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }

    /// Opens "MODE:N" as the level flow would, and runs its first frame.
    void Open(const std::string& spec) {
        std::string scene, error;
        ASSERT_TRUE(LevelSession::SceneNameOf(spec, scene, error)) << error;
        ASSERT_TRUE(LevelSession::Open(*rt, scene, "", error)) << error;
        Frame();
    }
    IGameScreen& Screen() { return world().ports().Get<IGameScreen>(); }
    GameSceneState State() { return Screen().SceneState(); }
    LevelController* Level() { return LevelSession::Controller(world()); }

    /// Plays the open level along its hint path until its result routine is over.
    void WinByHint() {
        HintDriver driver(LevelSession::HintPath(world()), 6.f);
        for (int i = 0; i < 60 * 20 && !LevelSession::Settled(world()); ++i) {
            driver.Frame(world(), rt->input(), kFrame);
            Frame();
        }
        ASSERT_TRUE(Level()->IsLevelWon());
    }
    /// Drags the hand straight onto the level's first hazard, holding the finger there until
    /// the level is lost and its result routine is over.
    void LoseOnHazard() {
        engine::Vec2 from = HandControl::Instance->gameObject().position2D(), to;
        bool found = false;
        for (TriggerBase* t : Level()->triggers)
            if (t && t->myTrigger == triggered::Lose) {
                to = t->gameObject().position2D();
                found = true;
                break;
            }
        ASSERT_TRUE(found) << "the level has no hazard";
        Drag(from, to, 60, /*lift=*/false);
        for (int i = 0; i < 60 * 10 && !LevelSession::Settled(world()); ++i) Frame();
        rt->input().Inject({engine::PointerType::Up, Pixel(to)});
        Frame();
        ASSERT_TRUE(Level()->IsLevelEnded() && !Level()->IsLevelWon());
    }
    /// The finger from world point `from` to `to` over `frames` frames, then lifted (or held).
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames, bool lift = true) {
        rt->input().Inject({engine::PointerType::Down, Pixel(from)});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            rt->input().Inject({engine::PointerType::Move,
                                Pixel(engine::Vec2::Lerp(from, to, float(i) / frames))});
            Frame();
        }
        if (!lift) return;
        rt->input().Inject({engine::PointerType::Up, Pixel(to)});
        Frame();
    }
    engine::Vec2 Pixel(engine::Vec2 world) {
        return engine::Camera::main(rt->world())->WorldToScreenPoint(world);
    }

    /// Taps the named UI element where a player would: fails the test when it cannot be tapped.
    void Tap(const std::string& name) {
        std::string why;
        const auto at = rt->ui().TapPoint(name, why);
        ASSERT_TRUE(at) << why;
        rt->input().Inject({engine::PointerType::Down, *at});
        Frame();
        rt->input().Inject({engine::PointerType::Up, *at});
        Frame();
    }
    /// Whether the named element could be tapped now.
    bool Tappable(const std::string& name) {
        std::string why;
        return rt->ui().TapPoint(name, why).has_value();
    }
    /// The object named `name`, inactive ones included (null when none).
    engine::Object* Find(const std::string& name) {
        for (auto& o : world().objects())
            if (!o->IsDestroyed() && o->name() == name) return o.get();
        return nullptr;
    }
    bool Shown(const std::string& name) {
        engine::Object* o = Find(name);
        return o && o->activeInHierarchy();
    }
    float ScaleOf(const std::string& name) { return Find(name)->localScale().x; }

    /// Game time of the first event named `event` (with `field` = `value` when given) at or
    /// after `from`; -1 when there is none.
    double TimeOf(const std::string& event, double from = 0.0, const std::string& field = "",
                  const nlohmann::json& value = nullptr) {
        for (const auto& e : events)
            if (e["event"] == event && e["t"].get<double>() >= from - 1e-9 &&
                (field.empty() || e.value(field, nlohmann::json()) == value))
                return e["t"];
        return -1.0;
    }
    int Count(const std::string& event) {
        int n = 0;
        for (const auto& e : events) n += e["event"] == event;
        return n;
    }

    HeldAds ads;
    std::vector<nlohmann::json> events;

  private:
    engine::Connection listening_;
    engine::Connection adsPort_;
    engine::Connection sceneLoads_;
};
