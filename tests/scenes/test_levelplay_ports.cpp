// Level play against the modules around it (booster, menus, top menu) and the line colours
// that show the rope's state.
#include "engine/render/LineRenderer.h"
#include "src/common/ports/IBoosterState.h"
#include "src/common/ports/IGameScreen.h"
#include "src/common/ports/IMenuState.h"
#include "tests/scenes/test_levelplay_fixture.h"

using engine::Vec2;

namespace {

/// The booster controller, the menus and the HUD, as far as level play sees them.
struct Surroundings : IBoosterState::Inert, IMenuState::Inert, IGameScreen::Inert {
    // The getters read these fields at call time, so a test can change them after Install and the
    // next query sees the new value. The defaults stand for no booster and no open menu.
    BoosterType booster = BoosterType::None;
    bool shop = false, spinner = false;
    std::vector<bool> menuHidden;  // every HideUIMenuOnGameplay call
    BoosterType CurrentBoosterType() const override { return booster; }
    bool IsShopOpen() const override { return shop; }
    bool IsSpinnerOpen() const override { return spinner; }
    void HideUIMenuOnGameplay(bool hide) override { menuHidden.push_back(hide); }

    // Registers this one object under all three interfaces. The returned connections are stored in
    // ports, so they last as long as this object. Tests declare it after the scene, so it is
    // destroyed first, while the world still exists.
    void Install(engine::World& w) {
        ports.push_back(w.ports().Install<IBoosterState>(*this));
        ports.push_back(w.ports().Install<IMenuState>(*this));
        ports.push_back(w.ports().Install<IGameScreen>(*this));
    }
    std::vector<engine::Connection> ports;
};

// Reads only the start of the line; the gradient test samples the far end itself.
engine::Color LineColour(LevelplayScene& s) {
    return s.rope().gameObject().GetComponent<engine::LineRenderer>()->startColor();
}

}  // namespace

TEST(LevelplayPorts, ABoosterInUseOrAnOpenMenuKeepsThePointerStill) {
    struct Case {
        const char* name;
        void (*set)(Surroundings&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. Each
    // case gets its own scene, so no state carries over.
    for (const Case& c : {Case{"booster", [](Surroundings& x) { x.booster = BoosterType::Eraser; }},
                          Case{"shop", [](Surroundings& x) { x.shop = true; }},
                          Case{"spinner", [](Surroundings& x) { x.spinner = true; }}}) {
        LevelplayScene s("lp_box");
        Surroundings around;
        around.Install(s.world);
        c.set(around);
        const Vec2 start = s.pointer().gameObject().position2D();
        // The finger travels 3 right and 2 up. The pointer follows drag distance, so without the
        // block it would leave its start; exact equality catches even a small move.
        s.Down({0, -5});
        s.DragTo({3, -3});
        s.Run(0.3);
        EXPECT_EQ(s.pointer().gameObject().position2D(), start) << c.name;
    }
}

TEST(LevelplayPorts, TheTopMenuHidesAfterPointSevenSecondsOfDragAndShowsOnLift) {
    LevelplayScene s("lp_box");
    Surroundings around;
    around.Install(s.world);
    s.Down({0, -5});
    s.DragTo({0, -4.2f}, 2.f);  // 0.4 s
    EXPECT_TRUE(around.menuHidden.empty());
    // One more unit at 2 units per second adds 0.5 s, making about 0.9 s of dragging in all.
    s.DragTo({0, -3.2f}, 2.f);  // past 0.7 s
    ASSERT_FALSE(around.menuHidden.empty());
    EXPECT_TRUE(around.menuHidden.back());
    s.Up();
    EXPECT_FALSE(around.menuHidden.back());
}

TEST(LevelplayPorts, DuringTheAutoMoveBoosterObstaclesAreNotContacts) {
    LevelplayScene s("lp_obstacle");
    Surroundings around;
    around.Install(s.world);
    s.Obj("Box").SetPosition(Vec2{20, 0});
    s.Obj("Laser").SetPosition(Vec2{0, -3});
    around.booster = BoosterType::AutoMove;
    // The booster moves the pointer itself; the hand runs into the laser.
    s.pointer().targetPosition = engine::Vec3{0, -2, 0};
    // A loss comes half a second after contact, so 1.5 s leaves time for the hand to arrive and
    // for a wrong loss to be counted.
    s.Run(1.5);
    EXPECT_FALSE(s.rope().reachObstacle);
    EXPECT_EQ(s.Count("lose"), 0);
}

TEST(LineColour, ObstacleRedUntilTheResetAndTheFourthColourForSomeGoals) {
    LevelplayScene s("lp_obstacle");
    ASSERT_EQ(s.rope().lineColorList.size(), 4u);  // three authored, one added
    EXPECT_EQ(s.rope().lineColorList[3], engine::Color(0.76f, 1.0f, 0.68f, 1.0f));
    s.Obj("Box").SetPosition(Vec2{20, 0});
    s.Obj("Laser").SetPosition(Vec2{0, -3});
    s.Down({0, -5});
    s.DragTo({0, -3.3f});
    for (int i = 0; i < 30 && !s.rope().reachObstacle; ++i) s.Frame();
    ASSERT_TRUE(s.rope().reachObstacle);
    // Ten frames end well before the half-second loss, so the colour is sampled while the contact
    // still stands.
    for (int i = 0; i < 10; ++i) {
        s.Frame();
        EXPECT_EQ(LineColour(s), s.rope().lineColorList[2]);
    }
    s.Run(1.0);  // the loss and the rope reset
    s.controller->Init();
    s.Frame();
    EXPECT_EQ(LineColour(s), s.rope().lineColorList[0]);

    // The first scene is still alive here, so the HandControl::Instance check below relies on that
    // static pointing at this newer scene's hand.
    LevelplayScene two("lp_two_goals");
    two.Obj("GoalB").SetPosition(Vec2{-3, -2});
    two.Down({0, -5});
    two.DragTo({-3, -2.2f});  // the hand on one goal of two
    two.Run(0.3);
    ASSERT_TRUE(HandControl::Instance->isHandOnGoal);
    EXPECT_EQ(LineColour(two), engine::Color(0.76f, 1.0f, 0.68f, 1.0f));
    two.DragTo({-4.5f, -4.5f});  // off it: back to normal
    two.Run(0.3);
    EXPECT_EQ(LineColour(two), two.rope().lineColorList[0]);
}

TEST(LineColour, SkinGradientSpreadsEvenlyOpaqueAndResetsToBlack) {
    LevelplayScene s("lp_box");
    RopeManager& rope = s.rope();
    // Red is half transparent on purpose: the check at 0 then shows that alpha is forced to 1.
    const engine::Color red{1, 0, 0, 0.5f}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    rope.lineColorGradient = {red, green, blue};
    rope.ChangeLineColor(0, false);  // the normal state shows the skin's gradient
    // Held by reference, because the last check reads it again after the reset and expects the new
    // colours.
    const engine::Gradient& g =
        rope.gameObject().GetComponent<engine::LineRenderer>()->colorGradient();
    EXPECT_EQ(g.Evaluate(0.f), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.5f), green);
    // Three colours sit at 0, 0.5 and 1, so 0.75 is halfway from green to blue: (0, 0.5, 0.5).
    EXPECT_EQ(g.Evaluate(0.75f), engine::Color(0, 0.5f, 0.5f, 1));
    EXPECT_EQ(g.Evaluate(1.f), blue);
    rope.ResetLineGradient();
    EXPECT_TRUE(rope.lineColorGradient.empty());
    EXPECT_EQ(LineColour(s), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(1.f), engine::Color(0, 0, 0, 1));
}
