// The result screen on the shipped levels: when the box comes, what it offers, where each of
// its buttons leads, and that one attempt has one result.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/ui/screens/ResultLootIcon.h"
#include "src/ui/screens/UIGameplayResult.h"
#include "tests/scenes/test_screens_fixture.h"

namespace {

TEST(ResultScreen, AWinShowsTheBoxASecondLaterAndNeverBeforeTheAdStepIsDone) {
    ScreensRun run;
    // Keeps the ad step pending until Release(), so the test can see the box waiting for it.
    run.ads.hold = true;
    run.Open("Normal:1");
    run.WinByHint();
    const double won = run.TimeOf("win");
    // Stops here if no win was recorded, as every later wait is counted from that time.
    ASSERT_GE(won, 0.0);
    EXPECT_EQ(run.State(), GameSceneState::OnResult);
    // The result state is entered at the very time of the win, well before the box opens.
    EXPECT_EQ(run.TimeOf("screen_state", won, "state", "OnResult"), won);

    while (run.Now() < won + 0.95) run.Frame();
    EXPECT_EQ(run.ads.levelEnds, 0) << "the ad step comes a second after the result";
    // Goes from just under 1 s after the win to about 1.05 s, so the two checks bracket the moment
    // the ad step is asked for.
    run.Run(0.1);
    EXPECT_EQ(run.ads.levelEnds, 1);
    // Far longer than the box would need by itself, which shows that it waits for the ad step to
    // finish and not for a timer.
    run.Run(2.0);
    EXPECT_FALSE(run.Shown("WinBox")) << "the ad step is not done: no box";
    EXPECT_EQ(run.Count("panel_opened"), 0);

    run.ads.Release();
    run.Frame();
    // One frame after the release, so the panel_opened event has to fall within 0.02 s of this
    // time.
    const double opened = run.Now();
    ASSERT_TRUE(run.Shown("WinBox"));
    EXPECT_FALSE(run.Shown("LoseBox"));
    EXPECT_TRUE(run.Shown("NextButton"));
    EXPECT_FALSE(run.Shown("SkipButton"));
    EXPECT_FALSE(run.Shown("HintButton"));
    EXPECT_NEAR(run.TimeOf("panel_opened", 0, "result", "win"), opened, 0.02);
    // The win box pops in over 0.2 s, then the replay button over the next 0.2 s (the step
    // between them scales the hidden lose box).
    run.Run(0.1);
    // Halfway through the box's own 0.2 s: it is growing, while the replay button has not begun.
    EXPECT_GT(run.ScaleOf("WinBox"), 0.2f);
    EXPECT_FLOAT_EQ(run.ScaleOf("ReplayButton"), 0.f);
    run.Run(0.1);
    EXPECT_NEAR(run.ScaleOf("WinBox"), 1.f, 1e-3f);
    EXPECT_LT(run.ScaleOf("ReplayButton"), 0.5f);
    // Brings the time since opening to 0.4 s, the end of the replay button's step.
    run.Run(0.2);
    EXPECT_NEAR(run.ScaleOf("ReplayButton"), 1.f, 1e-3f);
    // Now 1 s since opening, by which time the next button and the dimmed background have settled
    // as well.
    run.Run(0.6);
    EXPECT_NEAR(run.ScaleOf("NextButton"), 1.f, 1e-3f);
    EXPECT_NEAR(run.Find("Dim")->GetComponent<engine::Image>()->color.a,
                UIGameplayResult::kDimAlpha, 1e-3f);
}

/// What each loot copy in the win box's icon is, by the first drawing of its art (a bag's
/// "Body", a gem's "Cushion").
std::vector<std::string> IconLoot(ScreensRun& run) {
    std::vector<std::string> out;
    // Names come back in the order of shown(), so comparing the result checks the number, kind and
    // order of the copies. A copy without children gives an empty name, which shows up as a
    // mismatch instead of a crash.
    const auto* icon = run.Find("Stolen")->GetComponent<ResultLootIcon>();
    for (const engine::Object* copy : icon->shown())
        out.push_back(copy->children().empty() ? "" : copy->children().front()->name());
    return out;
}

TEST(ResultScreen, TheWinBoxShowsTheLootStolenInTheLevelsOwnShapes) {
    // The loot is listed in the order shown: Normal:8 must yield exactly three names, with the gem
    // between two bags.
    struct Case {
        const char* level;
        std::vector<std::string> loot;
    };
    const Case cases[] = {
        {"Normal:1", {"Body"}},                     // a bag
        {"Normal:5", {"Cushion"}},                  // a gem, with the alarm panel left out
        {"Normal:8", {"Body", "Cushion", "Body"}},  // several loot: a small row
        {"Normal:23", {"Cushion"}},                 // the gem's ending, not the bag's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ScreensRun run;
        run.Open(c.level);
        run.WinByHint();
        run.Run(2.0);
        // An assertion, not an expectation, because the steps below read the icon of an open box.
        ASSERT_TRUE(run.Shown("WinBox"));
        EXPECT_EQ(IconLoot(run), c.loot);
        EXPECT_TRUE(run.Shown("Stolen"));
        const auto* icon = run.Find("Stolen")->GetComponent<ResultLootIcon>();
        ASSERT_EQ(icon->placeholder.size(), 3u);
        for (const engine::Object* o : icon->placeholder)
            EXPECT_FALSE(o->activeInHierarchy()) << o->name() << ": the stand-in bag gives way";
        for (const engine::Object* copy : icon->shown()) {
            // Fitted in the icon's box, at the box's size in at least one direction.
            const float scale = copy->localScale().x;
            EXPECT_GT(scale, 0.f);
            // Local positions are offsets from the icon's origin, so half its size is the limit on
            // either side.
            EXPECT_LE(std::abs(copy->localPosition().x), icon->size.x * 0.5f);
            EXPECT_LE(std::abs(copy->localPosition().y), icon->size.y * 0.5f);
        }
        // Replayed and won again: the same loot, not a second row beside the first.
        run.Tap("ReplayButton");
        // Gives the fade and the restart time to finish before the hint is played again.
        run.Run(1.0);
        run.WinByHint();
        run.Run(2.0);
        // The whole list is compared, so copies left from the first win would make it too long:
        // Normal:1 would give two "Body" entries instead of one.
        EXPECT_EQ(IconLoot(run), c.loot);
    }
}

TEST(ResultScreen, AWinWithoutLootToShowKeepsTheStandInBag) {
    ScreensRun run;
    run.Open("Normal:1");
    // Calls the result screen directly with no loot. The level itself was not won, yet the box
    // still comes after the usual wait.
    run.Screen().WinPanel({});
    run.Run(2.0);
    ASSERT_TRUE(run.Shown("WinBox"));
    EXPECT_TRUE(IconLoot(run).empty());
    const auto* icon = run.Find("Stolen")->GetComponent<ResultLootIcon>();
    ASSERT_EQ(icon->placeholder.size(), 3u);
    for (const engine::Object* o : icon->placeholder)
        EXPECT_TRUE(o->activeInHierarchy()) << o->name();
}

TEST(ResultScreen, NextLevelOpensLevelTwoBehindTheFadeWithTheWinSaved) {
    ScreensRun run;
    run.Open("Normal:1");
    run.WinByHint();
    // Read straight after the win, before the time for the box has run: the save belongs to the
    // win, not to the box or its buttons.
    EXPECT_EQ(SaveLoadLevel::Instance().Mode(GameMode::Normal).LevelProgress(), 1);
    EXPECT_EQ(run.Count("progress_saved"), 1);
    run.Run(2.0);
    run.Tap("NextButton");
    EXPECT_TRUE(run.Shown("Cover")) << "the fade covers the view at once";
    EXPECT_FALSE(run.Shown("Overlay"));
    // The old scene is still active at this point: the cover goes up first and the level changes
    // behind it.
    EXPECT_EQ(run.world().scenes().activeScene(), "Normal_01");
    // Long enough for the cover to close and the next level to load; the second 0.6 s are for the
    // cover to lift again.
    run.Run(0.6);
    EXPECT_EQ(run.world().scenes().activeScene(), "Normal_02");
    EXPECT_EQ(run.State(), GameSceneState::OnGameplay);
    EXPECT_EQ(run.Find("LevelText")->GetComponent<engine::Text>()->text, "Level 2");
    EXPECT_TRUE(run.Level()->IsInitialised());
    run.Run(0.6);
    EXPECT_FALSE(run.Shown("Cover")) << "and reveals the next level";
}

TEST(ResultScreen, ReplayRestartsTheLevelInPlace) {
    ScreensRun run;
    run.Open("Normal:3");
    run.LoseOnHazard();
    run.Run(2.0);
    // Counted before the tap, so the equal count afterwards shows that the replay loads no scene.
    // All state of the lost attempt must therefore be reset on the live objects.
    const auto loads = run.Count("scene_loaded");
    run.Tap("ReplayButton");
    EXPECT_EQ(run.ads.replays, 1);
    EXPECT_TRUE(run.Shown("Cover"));
    run.Run(0.3);
    EXPECT_FALSE(run.Shown("Overlay"));
    EXPECT_EQ(run.State(), GameSceneState::OnGameplay);
    EXPECT_EQ(run.world().scenes().activeScene(), "Normal_03");
    EXPECT_EQ(run.Count("scene_loaded"), loads);
    EXPECT_FALSE(run.Level()->IsLevelEnded());
    // Lets the fade clear before the level is played again. The win then shows that the earlier
    // loss does not block a new result.
    run.Run(1.5);
    run.WinByHint();
    EXPECT_TRUE(run.Level()->IsLevelWon()) << "the restarted level plays on";
}

TEST(ResultScreen, LevelSelectReturnsToMainInTheMenuLayout) {
    ScreensRun run;
    run.Open("Normal:3");
    run.LoseOnHazard();
    run.Run(2.0);
    run.Tap("LevelsResultButton");
    run.Run(0.6);
    EXPECT_EQ(run.world().scenes().activeScene(), "Main");
    EXPECT_EQ(run.State(), GameSceneState::OnMainMenu);
    EXPECT_FALSE(DataCollectScene::Instance->isGoToLevels) << "the level list, reached, clears it";
    EXPECT_FALSE(run.Shown("TopMenu"));
    EXPECT_FALSE(run.Shown("Overlay"));
    EXPECT_TRUE(run.Shown("Main Canvas")) << "the canvas serves the menu too";
}

TEST(ResultScreen, TheHintIsOfferedFromTheSecondLossInARowOnOneLevel) {
    // One run serves all the steps, since the count of losses has to carry over from one attempt
    // to the next.
    ScreensRun run;
    struct Step {
        const char* level;
        bool hint;
    };
    // Normal 3 twice, then Normal 4: a loss elsewhere starts the count again.
    const Step steps[] = {{"Normal:3", false},
                          {"Normal:3", true},
                          {"Normal:3", true},
                          {"Normal:4", false},
                          {"Normal:4", true}};
    std::string current;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.level) + (s.hint ? " hint" : " no hint"));
        // Another level is opened afresh, while the same level is restarted through the box's own
        // button. The losses on Normal 3 therefore count 1, 2, 3 across restarts, and Normal 4
        // begins at 1 again, without a hint.
        if (current != s.level) {
            run.Open(s.level);
            current = s.level;
        } else {
            run.Tap("ReplayButton");
            run.Run(1.5);
        }
        run.LoseOnHazard();
        run.Run(2.0);
        ASSERT_TRUE(run.Shown("LoseBox"));
        EXPECT_EQ(run.Shown("HintButton"), s.hint);
        // Unlike the hint, skipping is offered from the first loss.
        EXPECT_TRUE(run.Shown("SkipButton"));
        EXPECT_FALSE(run.Shown("NextButton"));
    }
}

TEST(ResultScreen, WithoutAnAdManagerSkipAndHintEndNotRewarded) {
    ScreensRun run;
    run.Open("Normal:3");
    run.LoseOnHazard();
    run.Run(2.0);
    // A second loss on the same level is needed, because the hint button is not offered after the
    // first.
    run.Tap("ReplayButton");
    run.Run(1.5);
    run.LoseOnHazard();
    run.Run(2.0);
    run.Tap("SkipButton");
    run.Tap("HintButton");
    run.Run(1.0);
    // Both requests are recorded in the order tapped. With no reward given, the skip does not
    // change the level and the hint does not restart it.
    EXPECT_EQ(run.ads.rewarded, (std::vector<std::string>{"lose_skip", "hint_lose"}));
    EXPECT_EQ(run.ads.restarts, 0);
    EXPECT_EQ(run.world().scenes().activeScene(), "Normal_03");
    EXPECT_TRUE(run.Shown("LoseBox")) << "the box stays as it was";
}

TEST(ResultScreen, OneAttemptHasOneResultBoxAndOneSave) {
    // The time is in seconds since the win. The box is due at about 1 s and pops in over the next
    // 0.2 s, so 0.5 falls before it, 1.1 in the middle of the pop and 2.0 after it.
    struct Case {
        const char* what;
        bool secondIsWin;
        double after;
    };
    const Case cases[] = {
        {"a second win while the box is due", true, 0.5},
        {"a loss while the box pops in", false, 1.1},
        {"a second win with the box open", true, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensRun run;
        run.Open("Normal:1");
        run.WinByHint();
        const double won = run.TimeOf("win");
        while (run.Now() < won + c.after) run.Frame();
        if (c.secondIsWin)
            run.Screen().WinPanel({});
        else
            run.Screen().LosePanel();
        // Longer than the second of waiting plus the pop, so a second box or ad step caused by the
        // extra call would have appeared by now.
        run.Run(2.5);
        EXPECT_EQ(run.Count("progress_saved"), 1);
        EXPECT_EQ(run.Count("panel_opened"), 1);
        EXPECT_EQ(run.ads.levelEnds, 1);
        EXPECT_TRUE(run.Shown("WinBox"));
        EXPECT_FALSE(run.Shown("LoseBox"));
        // Full size here means the late call neither stopped nor restarted the buttons' animation.
        EXPECT_NEAR(run.ScaleOf("NextButton"), 1.f, 1e-3f);
    }
}

TEST(ResultScreen, ALevelFileOffersReplayButNoNextLevelAndReplayStartsItAgain) {
    ScreensRun run;
    // Normal 1 copied to a file of its own, as a designer tries a level.
    std::ifstream in(std::filesystem::path(ZORVIK_SOURCE_DIR) /
                     "assets/scenes/levels/normal/Normal_01.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    // The scene takes its name from the document, and the check on the active scene after the
    // replay relies on it.
    doc["name"] = "my_room";
    const auto file = run.dir() / "my_room.json";
    std::ofstream(file) << doc.dump();
    std::string error;
    // Opened by path, not by a mode and number as run.Open does, so the first frame has to be
    // stepped by hand.
    ASSERT_TRUE(LevelSession::Open(*run.rt, "", file.string(), error)) << error;
    run.Frame();
    run.WinByHint();
    run.Run(2.0);
    ASSERT_TRUE(run.Shown("WinBox"));
    EXPECT_FALSE(run.Shown("NextButton")) << "a level file has no next level";
    EXPECT_TRUE(run.Tappable("ReplayButton"));
    run.Tap("ReplayButton");
    run.Run(1.5);
    EXPECT_EQ(run.world().scenes().activeScene(), "my_room");
    EXPECT_EQ(run.State(), GameSceneState::OnGameplay);
    EXPECT_FALSE(run.Level()->IsLevelEnded());
    // The level was won above, yet nothing was saved: a level file does not count towards the
    // player's progress.
    EXPECT_EQ(run.Count("progress_saved"), 0);
}

}  // namespace
