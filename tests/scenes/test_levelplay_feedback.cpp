// Rules the player can see, on the shipped levels played headless with a scripted finger: a
// sub-goal's light and the arm's colour when it is ticked, the message when the loot comes
// home too early, the start bubble pointing along the first move, the flashing segment of
// a bent-arm loss, and the sleeve cuff taking the arm's colour and direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Runtime.h"
#include "src/common/GameEvents.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/ArmCuff.h"
#include "src/levelplay/presentation/Bubble.h"
#include "src/levelplay/presentation/CaughtByPicture.h"
#include "src/levelplay/presentation/LevelNotice.h"
#include "src/levelplay/presentation/StolenLootPicture.h"
#include "src/levelplay/presentation/SubGoalLight.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"
#include "tests/scenes/test_shipped_run.h"
#include "tests/support/TempDir.h"

using engine::Vec2;

namespace {

// A shipped level opened in a headless runtime, its level events recorded.
class ShippedLevel {
  public:
    /// `scene` by name, or the level file `file` when given.
    explicit ShippedLevel(const std::string& scene, const std::string& file = "") {
        listening_ = GameEvents::Listen([this](const nlohmann::json& e) { events.push_back(e); });
        std::string error;
        EXPECT_TRUE(LevelSession::Open(*run.rt, scene, file, error)) << error;
    }
    engine::World& world() { return run.rt->world(); }
    LevelController& controller() { return *LevelSession::Controller(world()); }
    /// The first object named `name`, shown or not.
    engine::Object& Obj(const std::string& name) {
        engine::Object* o = nullptr;
        for (auto& p : world().objects())
            if (!o && !p->IsDestroyed() && p->name() == name) o = p.get();
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void Step() { run.rt->StepHeadless(); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) Step();
    }
    /// Drags along `path` at a steady speed; `until` (when given) stops it early.
    void Drag(const std::vector<Vec2>& path, const std::function<bool()>& until = {}) {
        HintDriver finger(path, 6.f);
        for (int i = 0; i < 60 * 20 && !finger.lifted(); ++i) {
            if (until && until()) return;
            finger.Frame(world(), run.rt->input(), run.rt->options().headlessDelta);
            Step();
        }
    }
    std::vector<nlohmann::json> Named(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : events)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }

    ShippedRun run;
    std::vector<nlohmann::json> events;

  private:
    engine::Connection listening_;
};

// Normal 5's hint path without the alarm panel: straight up the left of the room to the gem.
const std::vector<Vec2> kPastTheAlarm = {{0, -8},     {-2.5, -3.0}, {-2.2, 3.6},
                                         {-1.7, 6.2}, {0.8, 7.0},   {2.6, 7.0}};

}  // namespace

TEST(SubGoal, TheAlarmLightTurnsGreenAndTheArmShowsTheTouchTheMomentItIsTicked) {
    ShippedLevel level("Normal_05");
    engine::Object& panel = level.Obj("AlarmPanel");
    auto* light = panel.GetComponent<SubGoalLight>();
    ASSERT_NE(light, nullptr);
    auto& bulb = *level.Obj("Light").GetComponent<engine::SpriteRenderer>();
    const engine::Color red = bulb.sprite.fill;
    RopeManager& rope = *RopeManager::Instance;
    // Up to the panel, held there.
    level.Drag({{0, -8}, {-2.5, -3.0}, {-4.5, 1.5}}, [&] { return level.controller().isGoals[1]; });
    ASSERT_TRUE(level.controller().isGoals[1]) << "the hand never reached the panel";
    level.Step();
    EXPECT_TRUE(light->IsOn());
    EXPECT_TRUE(rope.reachSomeGoal);  // the arm's "some goal" colour, as for a loot
    EXPECT_FALSE(rope.reachAllGoal);  // the gem is still to take
    // A short tween, not a pop: part way after two frames, green after a quarter second.
    level.Step();
    EXPECT_NE(bulb.sprite.fill, red);
    EXPECT_NE(bulb.sprite.fill, light->onFill);
    level.Run(0.3f);
    EXPECT_EQ(bulb.sprite.fill, light->onFill);
    ASSERT_EQ(level.Named("subgoal").size(), 1u);
    // A restart clears the checklist and the light with it.
    level.controller().Init();
    level.Step();
    EXPECT_FALSE(light->IsOn());
    EXPECT_EQ(bulb.sprite.fill, red);
}

TEST(SubGoal, BringingTheGemHomeBeforeTheAlarmSaysWhyThenTheFullRouteWins) {
    ShippedLevel level("Normal_05");
    engine::Object& gem = level.Obj("Gem");
    const Vec2 gemStart = gem.position2D();
    level.Drag(kPastTheAlarm);
    for (int i = 0; i < 240 && level.Named("earlyReturn").empty(); ++i) level.Step();
    level.Run(3.f);
    const auto said = level.Named("earlyReturn");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0]["text"], "Switch off the alarm first!");
    EXPECT_EQ(said[0]["open"], nlohmann::json::array({1}));
    EXPECT_FALSE(level.controller().IsLevelEnded());
    EXPECT_EQ(gem.position2D(), gemStart);  // the gem went back
    // The message showed in the level and has faded since.
    LevelNotice* notice = level.world().FindObjectOfType<LevelNotice>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Message(), "Switch off the alarm first!");
    EXPECT_EQ(notice->Opacity(), 0.f);
    // Along the hint path (over the panel) the same gem now wins.
    level.Drag(LevelSession::HintPath(level.world()));
    for (int i = 0; i < 60 * 5 && !LevelSession::Settled(level.world()); ++i) level.Step();
    EXPECT_TRUE(level.controller().IsLevelWon());
    EXPECT_EQ(level.Named("earlyReturn").size(), 1u);
}

TEST(SubGoal, TheMessageShowsWhileTheLootGoesBackAndTheLevelsOwnTextWins) {
    ShippedLevel level("Normal_05");
    level.Obj("AlarmPanel").GetComponent<TriggerBase>()->earlyReturnText = "Cut the wire!";
    level.Drag(kPastTheAlarm);
    for (int i = 0; i < 180 && level.Named("earlyReturn").empty(); ++i) level.Step();
    ASSERT_EQ(level.Named("earlyReturn").size(), 1u);
    level.Run(0.5f);
    LevelNotice* notice = level.world().FindObjectOfType<LevelNotice>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Opacity(), 1.f);
    EXPECT_EQ(notice->Message(), "Cut the wire!");
    // A restart takes it away at once.
    level.controller().Init();
    EXPECT_EQ(notice->Opacity(), 0.f);
}

TEST(StartBubble, PointsAlongTheFirstMoveOfTheHintPathOnThatSideOfTheHand) {
    struct Case {
        const char* scene;
        Vec2 firstMove;  // the hint path's first step, from the level file
    };
    for (const Case& c : {Case{"Normal_05", {-2.5f, 5.f}}, Case{"Normal_03", {2.5f, 4.f}}}) {
        ShippedLevel level(c.scene);
        Bubble* bubble = Bubble::Instance;
        ASSERT_NE(bubble, nullptr) << c.scene;
        const Vec2 want = c.firstMove.Normalized();
        EXPECT_NEAR(bubble->Direction().x, want.x, 1e-4f) << c.scene;
        EXPECT_NEAR(bubble->Direction().y, want.y, 1e-4f) << c.scene;
        ASSERT_NE(bubble->arrow, nullptr);
        EXPECT_NEAR(bubble->arrow->rotation(), std::atan2(want.y, want.x) * engine::kRad2Deg, 0.01f)
            << c.scene;
        // The bubble sits beside the hand on the side of the move.
        const float side = bubble->gameObject().position2D().x - level.Obj("Hand").position2D().x;
        EXPECT_GT(side * want.x, 0.f) << c.scene;
    }
}

namespace {

/// The lowest and highest sortingOrder drawn at or below `o`.
std::pair<int, int> Orders(const engine::Object& o) {
    std::vector<engine::SpriteRenderer*> rs;
    o.GetComponentsInChildren(rs, true);
    std::pair<int, int> out{INT_MAX, INT_MIN};
    for (auto* r : rs) {
        out.first = std::min(out.first, r->sortingOrder);
        out.second = std::max(out.second, r->sortingOrder);
    }
    return out;
}

}  // namespace

TEST(ResultPictures, TheWinPictureShowsTheLootStolenInThatLevel) {
    struct Case {
        const char* scene;
        std::vector<std::string> loot;
    };
    for (const Case& c : {Case{"Normal_05", {"Gem"}}, Case{"Normal_04", {"LootBag", "Gem"}}}) {
        ShippedLevel level(c.scene);
        level.Drag(LevelSession::HintPath(level.world()));
        for (int i = 0; i < 60 * 5 && !LevelSession::Settled(level.world()); ++i) level.Step();
        ASSERT_TRUE(level.controller().IsLevelWon()) << c.scene;
        const auto shown = level.Named("picture");
        ASSERT_EQ(shown.size(), 1u) << c.scene;
        std::vector<std::string> names = shown[0]["loot"];
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = c.loot;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << c.scene;
        auto* picture = level.Obj("WinPicture").GetComponent<StolenLootPicture>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Shown(), static_cast<int>(c.loot.size())) << c.scene;
        ASSERT_FALSE(picture->placeholder.empty());
        for (engine::Object* standIn : picture->placeholder)
            EXPECT_FALSE(standIn->activeSelf()) << "the stand-in bag still shows";
        // One copy of each loot's art in the slot.
        int copies = 0;
        for (engine::Object* o : picture->slot->children())
            copies += !o->IsDestroyed() && o->name() == "Art";
        EXPECT_EQ(copies, static_cast<int>(c.loot.size())) << c.scene;
        std::vector<engine::SpriteRenderer*> art, drawn;
        level.Obj(c.loot.back()).GetComponentsInChildren(art, true);
        picture->slot->GetComponentsInChildren(drawn, true);
        EXPECT_GE(drawn.size(), art.size() - 1) << c.scene;  // the art, not its floor shadow
        EXPECT_GE(Orders(*picture->slot).first, picture->sortingOrder) << c.scene;
    }
}

TEST(ResultPictures, AlternativeEndingsEachShowTheirOwnLoot) {
    // Normal 4 with two endings: the bag (addOn 0) or the gem (addOn 1), each its own picture.
    std::ifstream in(std::string(ZORVIK_SOURCE_DIR) +
                     "/assets/scenes/levels/normal/Normal_04.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    for (auto& o : doc["objects"]) {
        if (o.value("name", "") == "LevelController")
            o["components"][0] = {{"type", "LevelController"},
                                  {"wins", {"winPic", "winGem"}},
                                  {"lose", {"losePic"}},
                                  {"gamePlay", "gamePlay"},
                                  {"isGoals", 2}};
        if (o.value("name", "") == "GamePlay")
            for (auto& c : o["children"])
                if (c.value("prefab", "") == "loot/gem")
                    c["override"] = {{"TriggerBase", {{"addOn", 1}}}};
    }
    doc["objects"].push_back(
        {{"prefab", "results/win_picture"}, {"position", {0, 1.5}}, {"id", "winGem"}});
    test_support::TempDir dir;
    const std::string file = (dir.path() / "Normal_04.json").string();
    std::ofstream(file) << doc.dump();
    ShippedLevel level("", file);
    // Along the hint path the hand ends on the gem (the arm across the bag): the gem's ending,
    // and its picture shows the gem alone.
    level.Drag(LevelSession::HintPath(level.world()));
    for (int i = 0; i < 60 * 5 && !LevelSession::Settled(level.world()); ++i) level.Step();
    ASSERT_TRUE(level.controller().IsLevelWon());
    const auto shown = level.Named("picture");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["index"], 1);
    EXPECT_EQ(shown[0]["loot"], nlohmann::json::array({"Gem"}));
    EXPECT_EQ(level.Obj("WinPicture").activeSelf(), false);  // the bag's ending stays hidden
}

TEST(ResultPictures, TheLosePictureShowsWhatCaughtTheThief) {
    struct Case {
        std::vector<Vec2> drag;
        const char* kind;
        const char* drawing;
        const char* caption;
    };
    // Normal 3: into the laser on the left; straight up into the guard.
    for (const Case& c : {Case{{{0, -8}, {-3.0, -3.0}, {-3.0, 1.5}}, "laser", "Laser", "Zapped!"},
                          Case{{{0, -8}, {0, 1.5}}, "guard", "Guard", "Caught!"}}) {
        ShippedLevel level("Normal_03");
        level.Drag(c.drag, [&] { return !level.Named("lose").empty(); });
        level.Run(1.f);
        const auto shown = level.Named("picture");
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0]["caughtBy"], c.kind);
        engine::Object& picture = level.Obj("LosePicture");
        for (engine::Object* child : picture.children())
            if (child->name() == "Guard" || child->name() == "Laser" || child->name() == "Camera" ||
                child->name() == "Clock" || child->name() == "Fish") {
                EXPECT_EQ(child->activeSelf(), child->name() == c.drawing) << child->name();
            }
        auto* shows = picture.GetComponent<CaughtByPicture>();
        ASSERT_TRUE(shows && shows->caption);
        EXPECT_EQ(shows->caption->text, c.caption);
    }
}

TEST(ResultPictures, CarriedLootDrawsOverTheHandAndLaserEmittersOverGuards) {
    ShippedLevel loot("Normal_04");
    const int handTop = Orders(loot.Obj("Hand")).second;
    for (const char* name : {"LootBag", "Gem"})
        EXPECT_GT(Orders(loot.Obj(name)).first, handTop) << name;
    ShippedLevel guarded("Normal_03");
    const int guardTop = Orders(guarded.Obj("Guard")).second;
    for (const char* name : {"EmitterL", "EmitterR"})
        EXPECT_GT(Orders(guarded.Obj(name)).first, guardTop) << name;
}

namespace {

/// The thief's cuff, the rope's drawn line, and the cuff's authored fill.
struct Cuff {
    explicit Cuff(ShippedLevel& level)
        : object(level.Obj("Cuff")),
          cuff(*object.GetComponent<ArmCuff>()),
          shape(*object.GetComponent<engine::SpriteRenderer>()),
          line(*RopeManager::Instance->GetComponent<engine::LineRenderer>()),
          authored(shape.sprite.fill) {}
    /// The angle (degrees) of the arm's last drawn leg, into the hand.
    float LegAngle() const {
        const engine::Vec2 d =
            object.parent()->position2D() - line.GetPosition(line.positionCount() - 2);
        return std::atan2(d.y, d.x) * engine::kRad2Deg;
    }
    /// `cuff`'s turn off the arm's last leg, in degrees (-180 to 180).
    float OffLeg() const { return std::remainder(object.rotation() - LegAngle(), 360.f); }
    engine::Object& object;
    ArmCuff& cuff;
    engine::SpriteRenderer& shape;
    engine::LineRenderer& line;
    engine::Color authored;
};

}  // namespace

TEST(ArmCuff, OnLootTheCuffTurnsGreenWithTheArmAndSitsOnTheWrappedArmsLastLeg) {
    ShippedLevel level("Normal_05");
    ASSERT_NE(level.Obj("Cuff").GetComponent<ArmCuff>(), nullptr);
    Cuff c(level);
    level.Step();
    EXPECT_EQ(c.shape.sprite.fill, c.authored) << "the arm's normal colour: the cuff as drawn";
    // Along the hint path, around the shelf, held on the gem.
    auto onGem = [&] {
        for (const auto& e : level.Named("touch"))
            if (e.value("object", "") == "GamePlay/Gem") return true;
        return false;
    };
    level.Drag(LevelSession::HintPath(level.world()), onGem);
    ASSERT_TRUE(onGem()) << "the hand never reached the gem";
    level.Run(1.f);  // past the colour's flash
    ASSERT_FALSE(RopeManager::Instance->warpPoint.empty()) << "the arm is not wrapped";
    const engine::Color fill = c.shape.sprite.fill;
    EXPECT_GT(fill.g, fill.r);
    EXPECT_GT(fill.g, fill.b);
    EXPECT_EQ(fill, c.cuff.FillFor(c.line.endColor()));
    EXPECT_NEAR(c.OffLeg(), 0.f, 0.5f);
    // Behind the hand along that leg, as far as it was drawn behind it.
    const engine::Vec2 hand = c.object.parent()->position2D();
    const float a = c.LegAngle() / engine::kRad2Deg;
    const engine::Vec2 expected = hand - engine::Vec2{std::cos(a), std::sin(a)} * 0.38f;
    EXPECT_NEAR(c.object.position2D().x, expected.x, 1e-3f);
    EXPECT_NEAR(c.object.position2D().y, expected.y, 1e-3f);
    // A restart brings the cuff's own colour back.
    level.controller().Init();
    level.Run(0.5f);
    EXPECT_EQ(c.shape.sprite.fill, c.authored);
}

TEST(ArmCuff, ALossTurnsTheCuffRedWithTheArm) {
    ShippedLevel level("Normal_03");
    ASSERT_NE(level.Obj("Cuff").GetComponent<ArmCuff>(), nullptr);
    Cuff c(level);
    level.Drag({{0, -8}, {0.15f, 1.0f}}, [&] { return !level.Named("lose").empty(); });
    ASSERT_FALSE(level.Named("touch").empty());
    level.Step();
    const engine::Color fill = c.shape.sprite.fill;
    EXPECT_GT(fill.r, fill.g);
    EXPECT_GT(fill.r, fill.b);
    EXPECT_EQ(fill, c.cuff.FillFor(c.line.endColor()));
    EXPECT_NEAR(c.OffLeg(), 0.f, 0.5f) << "a straight arm: the leg from the shoulder";
}
