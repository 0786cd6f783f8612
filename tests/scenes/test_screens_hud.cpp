// The HUD on the shipped levels: the level caption, the top menu that fades while the player
// drags, the layout inside the notch, and the taps of input scripts by element name.
#include <fstream>
#include <sstream>

#include "engine/input/InputScript.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/devtools/LevelCommands.h"
#include "tests/scenes/test_screens_fixture.h"

namespace {

// Both lookups are dereferenced unchecked, so a level must be open and hold a TopMenu with a
// CanvasGroup before this is called.
engine::CanvasGroup& TopMenu(ScreensRun& run) {
    return *run.Find("TopMenu")->GetComponent<engine::CanvasGroup>();
}

TEST(Hud, ALevelStartsCaptionedInTheGameplayLayout) {
    ScreensRun run;
    run.Open("Normal:2");
    EXPECT_EQ(run.State(), GameSceneState::OnGameplay);
    EXPECT_EQ(run.Find("LevelText")->GetComponent<engine::Text>()->text, "Level 2");
    EXPECT_TRUE(run.Shown("TopMenu"));
    EXPECT_TRUE(run.Shown("LevelsButton"));
    // Checked before any further time runs, while the fade still lies over the level; the 0.6 s
    // that follow are enough for it to lift.
    EXPECT_TRUE(run.Shown("Cover")) << "the level fades in";
    run.Run(0.6);
    EXPECT_FALSE(run.Shown("Cover"));
    EXPECT_FALSE(run.Shown("Overlay"));
    EXPECT_TRUE(run.Find("CoinSlot") != nullptr) << "the coin balance has its place";
}

TEST(Hud, TheTopMenuFadesOutAfterSevenTenthsOfASecondOfDraggingAndBackOnTheLift) {
    ScreensRun run;
    run.Open("Normal:1");
    run.Run(0.6);
    // Taken once, before the press: every later pointer position is an offset from this point, not
    // from wherever the hand has moved to.
    const engine::Vec2 hand = HandControl::Instance->gameObject().position2D();
    // A slow drag upwards, held, never reaching the loot.
    run.rt->input().Inject({engine::PointerType::Down, run.Pixel(hand)});
    run.Frame();
    const double down = run.Now();
    // The limit counts from the press, not from the previous call, so successive calls continue
    // one drag: drag(0.8) after drag(0.65) adds only about 0.15 s. The pointer climbs 2 units over
    // 3 s, so at 1.4 s it is about 0.93 units above the start.
    auto drag = [&](double until) {
        while (run.Now() < down + until) {
            const float k = float((run.Now() - down) / 3.0);
            run.rt->input().Inject(
                {engine::PointerType::Move, run.Pixel(hand + engine::Vec2{0, 2 * k})});
            run.Frame();
        }
    };
    // The loop stops on the first frame at or past its limit, so 0.65 leaves room for that overrun
    // before the fade begins at 0.7 s.
    drag(0.65);
    EXPECT_FLOAT_EQ(TopMenu(run).alpha(), 1.f);
    EXPECT_TRUE(TopMenu(run).blocksRaycasts());
    drag(0.8);
    EXPECT_FALSE(TopMenu(run).blocksRaycasts()) << "stops taking touches as it starts to fade";
    EXPECT_LT(TopMenu(run).alpha(), 1.f);
    EXPECT_FALSE(run.Tappable("LevelsButton"));
    drag(1.4);
    EXPECT_FLOAT_EQ(TopMenu(run).alpha(), 0.f);
    // Lifted close to where the last move left the pointer, so the release adds no sudden jump to
    // the drag.
    run.rt->input().Inject({engine::PointerType::Up, run.Pixel(hand + engine::Vec2{0, 1})});
    run.Frame();
    // Caught partway through the fade back: alpha is already rising but touches are still refused.
    // The next 0.3 s bring the total to 0.55 s, when both are restored.
    run.Run(0.25);
    EXPECT_GT(TopMenu(run).alpha(), 0.f);
    EXPECT_FALSE(TopMenu(run).blocksRaycasts()) << "takes touches only once shown again";
    run.Run(0.3);
    EXPECT_FLOAT_EQ(TopMenu(run).alpha(), 1.f);
    EXPECT_TRUE(TopMenu(run).blocksRaycasts());
    EXPECT_TRUE(run.Tappable("LevelsButton"));
}

TEST(Hud, TheTopMenuKeepsClearOfTheNotchAndTheResultBoxFitsTallScreens) {
    struct Case {
        const char* what;
        int w, h, top;
    };
    const Case cases[] = {{"9:16 phone", 540, 960, 0}, {"tall phone with a notch", 540, 1170, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensRun run;
        // The screen and the input each keep a window size of their own, so both are set to the
        // same values, and before the level opens.
        run.rt->screen().SetWindowSize(c.w, c.h);
        run.rt->input().SetWindowSize(c.w, c.h);
        run.rt->screen().SetSafeAreaInsets(0, c.top, 0, 0);
        run.Open("Normal:1");
        // Lays the UI out by hand so that the rectangle read next reflects the window size and the
        // insets.
        run.rt->ui().Layout();
        const auto& levels = *run.Find("LevelsButton")->GetComponent<engine::RectTransform>();
        // Local y grows upwards and screen y downwards, so the top left corner is the local
        // minimum x with the maximum y.
        const engine::Vec2 topLeft =
            levels.LocalToScreen({levels.rect().min.x, levels.rect().max.y});
        EXPECT_GE(topLeft.y, c.top) << "below the notch";
        EXPECT_GE(topLeft.x, 0.f);
        run.WinByHint();
        run.Run(2.0);
        for (const char* name : {"WinBox", "NextButton", "ReplayButton", "LevelsResultButton"}) {
            const auto& rt = *run.Find(name)->GetComponent<engine::RectTransform>();
            const engine::Vec2 a = rt.LocalToScreen(rt.rect().min),
                               b = rt.LocalToScreen(rt.rect().max);
            // The y axis flips in the conversion, so the local minimum corner lands lower on the
            // screen than the maximum one. Taking the min and max of the two points gives the true
            // edges: from 50 to 1170 vertically in the notch case.
            EXPECT_GE(std::min(a.x, b.x), 0.f) << name;
            EXPECT_LE(std::max(a.x, b.x), float(c.w)) << name;
            EXPECT_GE(std::min(a.y, b.y), float(c.top)) << name;
            EXPECT_LE(std::max(a.y, b.y), float(c.h)) << name;
        }
        EXPECT_TRUE(run.Tappable("NextButton"));
    }
}

/// Runs `zorvik --level Normal:1 --input` with `script` in-process; the exit status, with what
/// it printed on `out` and `err`.
int RunScript(ScreensRun& run, const std::string& script, std::string& out, std::string& err) {
    const auto file = run.dir() / "taps.json";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before RunLevel opens it.
    std::ofstream(file) << script;
    LevelRunOptions o;
    o.level = "Normal:1";
    o.inputFile = file.string();
    std::ostringstream o1, e1;
    const int rc = LevelCommands::RunLevel(*run.rt, o, o1, e1);
    out = o1.str();
    err = e1.str();
    return rc;
}

TEST(Hud, AScriptTapsAnElementByNameAndFailsNamingOneItCannotTap) {
    // Each case gives the expected exit status and a piece of text that must occur in the error
    // output.
    struct Case {
        const char* what;
        const char* script;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"the level-select button goes to Main",
         R"([{"t": 1.0, "type": "tap", "target": "LevelsButton"}, {"t": 2.5, "type": "move", "x": 0, "y": 0}])",
         0, ""},
        {"no such element", R"([{"t": 1.0, "type": "tap", "target": "PlayButton"}])", 1,
         "cannot tap \"PlayButton\" at 1 s: no UI element is named \"PlayButton\""},
        {"hidden until a result", R"([{"t": 1.0, "type": "tap", "target": "NextButton"}])", 1,
         "cannot tap \"NextButton\" at 1 s: \"NextButton\" is hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No run.Open here: RunLevel opens the level itself from its options. A new run for each
        // case keeps one script's taps out of the next.
        ScreensRun run;
        std::string out, err;
        EXPECT_EQ(RunScript(run, c.script, out, err), c.status) << out << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // The case is picked by the word "Main" in its label, so keep that word when rewording it,
        // or the scene in the output goes unchecked.
        if (c.status == 0 && std::string(c.what).find("Main") != std::string::npos) {
            EXPECT_NE(out.find(R"("scene":"Main")"), std::string::npos) << out;
        }
    }
}

TEST(Hud, ATapOnAnElementUnderTheFadeNamesTheCover) {
    ScreensRun run;
    run.Open("Normal:3");
    run.LoseOnHazard();
    run.Run(2.0);
    run.Tap("ReplayButton");
    // The cover hides the box for a moment before the restart closes it.
    std::string why;
    // After a loss NextButton is inactive in its own right, so the reason is "hidden" even though
    // the cover lies over it too. ReplayButton is still showing, so there the cover is what gets
    // named.
    EXPECT_FALSE(run.rt->ui().TapPoint("NextButton", why));
    EXPECT_NE(why.find("hidden"), std::string::npos) << why;
    EXPECT_FALSE(run.rt->ui().TapPoint("ReplayButton", why));
    EXPECT_EQ(why, "\"ReplayButton\" is covered by \"Main Canvas/Fade/Cover\"");
}

}  // namespace
