// The level list and the mode buttons on the start scene "Main": card statuses, grouping,
// scrolling, the notes of locked and just-unlocked modes, the level-scene pop-up, and what a
// damaged or unusual save shows.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/levels/DataCollectScene.h"
#include "src/save/JSaveCore.h"
#include "src/ui/levelselect/UIModeNote.h"
#include "src/ui/levelselect/UIUnlockMode.h"
#include "tests/scenes/test_level_select_fixture.h"

namespace {

// Drives the start scene through LevelSelectRun and checks the cards, mode buttons, notes and
// pop-ups together with the values they save. A test sets its level lists and save first and then
// calls OpenMain, so that the list opens on them; after that it taps objects by name and steps
// frames until the animations have run. SaveLoadLevel, DataCollectScene and ModeUnlockManager are
// singletons that outlast a scene, which is how a choice made on the list reaches a level and an
// unlock made in a level reaches the list.
std::string NoteText(LevelSelectRun& run, const std::string& note) {
    return run.Find(note + "Text")->GetComponent<engine::Text>()->text;
}

TEST(LevelList, ProgressTwelveShowsTwelvePassedThePlayingThirteenthPulsingAndTheRestLocked) {
    LevelSelectRun run;
    run.UseLists(LevelSelectRun::Levels(40));
    run.Won(GameMode::Normal, 12);
    run.OpenMain();
    ASSERT_EQ(run.List().cards.size(), 40u);
    for (UICardLevel* card : run.List().cards) {
        const int level = card->levelCard;
        const CardStatus want = level <= 12   ? CardStatus::Passed
                                : level == 13 ? CardStatus::Playing
                                              : CardStatus::Lock;
        EXPECT_EQ(card->cardStatus, want) << "level " << level;
        // The status serves as the index into both cardSprites, which holds colours, and
        // overrideCardSprites, which holds objects. Reordering CardStatus without reordering these
        // would show the wrong look.
        EXPECT_EQ(card->myImg_->color, card->cardSprites[static_cast<int>(want)])
            << "level " << level;
        EXPECT_TRUE(card->overrideCardSprites[static_cast<int>(want)]->activeSelf()) << level;
    }
    // The playing card pulses; the others keep still.
    float smallest = 1.f, largest = 1.f;
    // One second of frames. Both extremes start at the resting scale of 1, so the spread also
    // counts a pulse that goes only one way.
    for (int i = 0; i < 60; ++i) {
        run.Frame();
        smallest = std::min(smallest, run.ScaleOf("Level13"));
        largest = std::max(largest, run.ScaleOf("Level13"));
        EXPECT_FLOAT_EQ(run.ScaleOf("Level12"), 1.f);
    }
    EXPECT_GT(largest - smallest, 0.03f);

    run.Run(1.0);  // the list has scrolled to level 12, the last one played
    // Makes sure the card is on screen; otherwise a tap that missed it would pass for a locked
    // card refusing.
    ASSERT_TRUE(run.InView("Level14"));
    run.Tap("Level14");
    run.Run(0.5);
    EXPECT_EQ(run.Scene(), "Main") << "a locked card opens nothing";
    EXPECT_EQ(SaveLoadLevel::Instance().LevelLastPlayNormal(), 12);
    run.Tap("Level13");
    run.Frame();
    EXPECT_EQ(run.Scene(), "Normal_03");
    // Level 13 of this list opens the scene Normal_03, so the scene's name does not give the level
    // number; the saved last level does.
    EXPECT_EQ(SaveLoadLevel::Instance().LevelLastPlayNormal(), 13);
}

TEST(LevelList, CardsComeInGroupsOfEighteenWithAHouseCardAfterEachFullGroup) {
    struct Case {
        int levels;
        std::vector<std::string> content;  // the list from the top
    };
    // 40 levels make 18 + 18 + 4, so the third group is not full and no house card follows it. 18
    // fills a group exactly and ends on a house card, while 17 falls one short.
    const Case cases[] = {
        {40, {"Group1", "HouseCard1", "Group2", "HouseCard2", "Group3"}},
        {18, {"Group1", "HouseCard1"}},
        {17, {"Group1"}},
        {1, {"Group1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels");
        LevelSelectRun run;
        run.UseLists(LevelSelectRun::Levels(c.levels));
        run.OpenMain();
        std::vector<std::string> content;
        // Starts far above any real position, so the first child passes; from there y must fall
        // with each child.
        float lastTop = 1e9f;
        for (engine::Object* o : run.Find("Content")->children()) {
            // A child marked destroyed can still be in the list of children, and is not part of
            // what the player sees.
            if (o->IsDestroyed()) continue;
            content.push_back(o->name());
            const float top = o->GetComponent<engine::RectTransform>()->anchoredPosition().y;
            EXPECT_LT(top, lastTop) << o->name() << " is stacked below the one before";
            lastTop = top;
        }
        EXPECT_EQ(content, c.content);
        // Level n sits in group (n - 1) / 18, in order.
        for (UICardLevel* card : run.List().cards) {
            // Integer division puts level 18 in group 17 / 18 + 1 = 1 and level 19 in group 18 /
            // 18 + 1 = 2.
            const int group = (card->levelCard - 1) / 18 + 1;
            EXPECT_EQ(card->gameObject().parent()->name(), "Group" + std::to_string(group));
            EXPECT_EQ(card->indexCard, card->levelCard - 1);
        }
    }
}

TEST(LevelList, TheListOpensOnTheLastLevelPlayedAndMarksIt) {
    LevelSelectRun run;
    run.UseLists(LevelSelectRun::Levels(60));
    run.Won(GameMode::Normal, 40);
    // Won leaves its own level as the last one played, so level 30 has to be saved after it; in
    // the other order the list would open on 40.
    SaveLoadLevel::Instance().SaveLevel(30, GameMode::Normal, /*isLastPlay=*/true);
    run.OpenMain();
    EXPECT_TRUE(run.InView("Level1")) << "the list starts at the top";
    // The scroll to the last level is animated; after 1.1 s it has arrived.
    run.Run(1.1);
    EXPECT_TRUE(run.InView("Level30"));
    EXPECT_FALSE(run.InView("Level1"));
    for (UICardLevel* card : run.List().cards)
        EXPECT_EQ(card->selected->activeSelf(), card->levelCard == 30) << card->levelCard;
}

TEST(LevelList, ADragThatStartsOnACardScrollsWithInertiaAndOpensNothing) {
    LevelSelectRun run;
    run.UseLists(LevelSelectRun::Levels(60));
    run.Won(GameMode::Normal, 59);
    // With level 1 played last the list stays at the top, where Level4 is in reach of the drag. It
    // also gives the final check a value that opening card 4 would change.
    SaveLoadLevel::Instance().SaveLevel(1, GameMode::Normal, /*isLastPlay=*/true);
    run.OpenMain();
    run.Run(1.1);
    auto& scroll = *run.Find("ListView")->GetComponent<engine::ScrollRect>();
    // The normalised y falls as the list moves down, so both later readings must be smaller than
    // the one before.
    const float before = scroll.normalizedPosition().y;
    const engine::Vec2 from = run.CentreOf("Level4");
    run.DragPixels(from, from + engine::Vec2{0.f, -300.f}, 6);  // upwards on screen
    const float released = scroll.normalizedPosition().y;
    EXPECT_LT(released, before) << "the content follows the finger down the list";
    // No pointer is down during these frames, so further movement can only come from inertia.
    run.Run(0.3);
    EXPECT_LT(scroll.normalizedPosition().y, released) << "and glides on after the lift";
    run.Run(2.0);
    EXPECT_EQ(run.Scene(), "Main") << "a drag begun on a card is no tap";
    EXPECT_EQ(SaveLoadLevel::Instance().LevelLastPlayNormal(), 1);
}

TEST(ModeSelect, ALockedModeTellsWhereItOpensAndBlocksTheListUntilOk) {
    struct Case {
        const char* mode;
        const char* note;
    };
    const Case cases[] = {
        {"Hard", "HARD MODE\nUnlock at Normal Mode\n Level 25."},
        {"Expert", "EXPERT MODE\nUnlock at Hard Mode\n Level 10."},
        {"LargeMap", "LARGEMAP MODE\nUnlock at Hard Mode\n Level 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The save is left as it starts, with no mode unlocked, so all three buttons here meet a
        // locked mode.
        LevelSelectRun run;
        run.OpenMain();
        run.Run(1.0);
        run.Tap(std::string(c.mode) + "Button");
        EXPECT_EQ(NoteText(run, "Locked"), c.note);
        EXPECT_EQ(run.List().Mode(), GameMode::Normal) << "the list stays on Normal";
        // The note's growth is animated, and so is its closing below; taps are judged only after
        // each has had its time.
        run.Run(0.4);  // grown in
        EXPECT_FALSE(run.Tappable("Level1")) << "the note's plate covers the list";
        // The port answers whether the list can be used, not whether the scene is loaded: Main is
        // active, yet a note on top makes it report closed.
        EXPECT_FALSE(run.world().ports().Get<ILevelSelection>().IsLevelListOpen());
        run.Tap("LockedOK");
        run.Run(0.3);
        EXPECT_TRUE(run.Tappable("Level1"));
        EXPECT_TRUE(run.world().ports().Get<ILevelSelection>().IsLevelListOpen());
    }
}

TEST(ModeSelect, AnOpenModeSwitchesTheListAndItsButtonStaysLitAndUntappable) {
    LevelSelectRun run;
    run.UseLists(LevelSelectRun::Levels(30), LevelSelectRun::Levels(12));
    // The unlock is written straight to the save, so Hard is open without its 24 Normal wins and
    // without a celebration to wait for.
    JSaveCore::Save("isUnlockedHard", true);
    run.Won(GameMode::Hard, 3);
    run.Won(GameMode::Normal, 26);  // played last: the list opens on Normal
    run.OpenMain();
    EXPECT_EQ(run.List().Mode(), GameMode::Normal);
    // The button of the mode on show cannot be pressed again; the switch to Hard further down
    // swaps the two buttons' states.
    EXPECT_FALSE(run.Button("Normal").MyBtn()->interactable);
    EXPECT_FALSE(run.Find("NormalBlind")->activeSelf());
    EXPECT_TRUE(run.Find("HardBlind")->activeSelf()) << "an open mode not on show is dimmed";
    EXPECT_FALSE(run.Find("HardLock")->activeSelf());
    EXPECT_TRUE(run.Find("ExpertLock")->activeSelf());
    run.Run(1.0);
    run.Tap("HardButton");
    run.Run(0.1);
    EXPECT_EQ(run.List().Mode(), GameMode::Hard);
    EXPECT_EQ(DataCollectScene::Instance->gameMode, GameMode::Hard);
    ASSERT_EQ(run.List().cards.size(), 12u);
    // Three Hard levels are won, so the fourth is the playing one and the fifth is the first
    // locked one.
    EXPECT_EQ(run.Card(4).cardStatus, CardStatus::Playing);
    EXPECT_FALSE(run.Card(5).text->gameObject().activeSelf()) << "later modes hide locked numbers";
    EXPECT_TRUE(run.Card(3).text->gameObject().activeSelf());
    EXPECT_FALSE(run.Button("Hard").MyBtn()->interactable);
    EXPECT_TRUE(run.Button("Normal").MyBtn()->interactable);
    run.Tap("Level2");
    run.Frame();
    EXPECT_EQ(run.Scene(), "Normal_02");
    // Hard's second level uses the scene Normal_02, so only the saved mode proves that it was
    // opened as a Hard level.
    EXPECT_EQ(SaveLoadLevel::Instance().ModeLastPlay(), GameMode::Hard);
}

TEST(ModeSelect, TheListReopensOnTheModePlayedLastAndFallsBackToNormalWhenItIsLocked) {
    struct Case {
        const char* what;
        bool hardOpen;
        GameMode shown;
    };
    const Case cases[] = {{"Hard open", true, GameMode::Hard},
                          {"Hard locked (a store from another build)", false, GameMode::Normal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSelectRun run;
        run.UseLists(LevelSelectRun::Levels(10), LevelSelectRun::Levels(10));
        JSaveCore::Save("isUnlockedHard", c.hardOpen);
        // Saved as played last in both cases. When Hard is locked, this value must not be enough
        // to show its list.
        SaveLoadLevel::Instance().SetModeLastPlay(GameMode::Hard);
        run.OpenMain();
        EXPECT_EQ(run.List().Mode(), c.shown);
        EXPECT_FALSE(run.Find("LockedBox")->activeInHierarchy()) << "no note at the start";
    }
}

/// Normal level 24 won: opening a Normal level unlocks Hard there.
void UnlockHardInALevel(LevelSelectRun& run) {
    run.UseLists(LevelSelectRun::Levels(30), LevelSelectRun::Levels(12), LevelSelectRun::Levels(5),
                 LevelSelectRun::Levels(5));
    run.Won(GameMode::Normal, 24);
    run.OpenMain();
    run.Run(1.0);
    // After 24 wins the 25th card is the playing one and can be opened. Starting that level runs
    // the unlock check, which finds the 24 wins Hard asks for.
    run.Tap("Level25");
    run.Run(1.0);
    ASSERT_EQ(run.Scene(), "Normal_05");
}

TEST(UnlockPopUp, TwoUnlocksWithinThreeMinutesShowThePopUpOnce) {
    LevelSelectRun run;
    UnlockHardInALevel(run);
    ASSERT_TRUE(ModeUnlockManager::instance->IsUnlockedHard());
    EXPECT_TRUE(run.Shown("UnlockMain"));
    EXPECT_EQ(run.Find("UnlockText")->GetComponent<engine::Text>()->text,
              "Challenge yourself in hard mode !");
    EXPECT_FALSE(run.Shown("TopMenu")) << "the HUD's buttons make way";
    // Gives the pop-up time to finish opening before its button is tapped.
    run.Run(2.0);
    EXPECT_FALSE(run.Tappable("LevelsButton"));
    run.Tap("UnlockDeny");
    EXPECT_FALSE(run.Shown("UnlockMain"));
    EXPECT_TRUE(run.Shown("TopMenu"));
    // The pop-up stores the time it was shown as text under this key; a later unlock is measured
    // against that time.
    const std::string saved = engine::PlayerPrefs::GetString("LastTimeShowUnlockMode", "");
    EXPECT_FALSE(saved.empty());

    // Hard level 9 won: the next Hard level unlocks Expert and Large Map, a minute later at most.
    run.Won(GameMode::Hard, 9);
    // LevelSession is given only a scene name, which does not say which mode's list it comes from,
    // so the mode is set by hand first.
    DataCollectScene::Instance->gameMode = GameMode::Hard;
    std::string error;
    ASSERT_TRUE(LevelSession::Open(*run.rt, "Normal_05", "", error)) << error;
    run.Run(1.0);
    EXPECT_TRUE(ModeUnlockManager::instance->IsUnlockedExpert());
    // The unlock itself goes through, as the check above shows; only the pop-up is held back.
    // Stepped frames take little real time, so the clock is still well inside the 180 seconds.
    EXPECT_FALSE(run.Shown("UnlockMain")) << "the second unlock within 180 s shows nothing";

    // Three minutes on, the next unlock shows it again; a saved time ahead of the clock too.
    auto& popUp = *run.Find("UnlockMode")->GetComponent<UIUnlockMode>();
    // 181 seconds is just past the limit. A time 24 hours ahead gives a negative age, which must
    // not silence the pop-up until the clock catches up.
    for (auto last : {DateTime::UtcNow() - std::chrono::seconds(181),
                      DateTime::UtcNow() + std::chrono::hours(24)}) {
        // Set on the component itself, because waiting three real minutes is out of the question
        // for a test.
        popUp.lastTimeShow = last;
        popUp.OpenPanel();
        EXPECT_TRUE(popUp.IsOpen());
        popUp.ClosePanel();
    }
}

TEST(UnlockPopUp, AcceptingReturnsToTheListWhereTheNewModeCelebratesOnce) {
    LevelSelectRun run;
    UnlockHardInALevel(run);
    run.Run(2.0);
    run.Tap("UnlockAccept");
    run.Run(0.6);
    ASSERT_EQ(run.Scene(), "Main");
    EXPECT_EQ(run.List().Mode(), GameMode::Normal) << "back on the mode played";
    UIBtnModeSelect& hard = run.Button("Hard");
    EXPECT_TRUE(hard.IsAnimating());
    // The manager already counts Hard as open, but the button keeps its locked look until its
    // animation ends. The note waits for that end as well.
    EXPECT_FALSE(hard.IsUnlocked());
    EXPECT_FALSE(run.Shown("UnlockedBox"));
    bool shook = false;
    // At most 150 frames, or 2.5 s: an animation that never ends fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 150 && hard.IsAnimating(); ++i) {
        run.Frame();
        // One frame more than 0.02 away from the resting scale is enough, in either direction.
        shook |= std::abs(run.ScaleOf("HardButton") - 1.f) > 0.02f;
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(hard.IsAnimating());
    EXPECT_TRUE(hard.IsUnlocked());
    EXPECT_FALSE(run.Find("HardLock")->activeSelf());
    run.Run(0.4);
    EXPECT_TRUE(run.Shown("UnlockedBox"));
    EXPECT_EQ(NoteText(run, "Unlocked"), "Hard mode is unlocked.");
    // The pending flag is cleared once the button has shown the unlock, which is why the later
    // visit stays quiet.
    EXPECT_FALSE(ModeUnlockManager::instance->IsValueChangeSave(GameMode::Hard));
    run.Tap("UnlockedOK");
    run.Run(0.3);
    EXPECT_FALSE(run.Shown("UnlockedBox"));
    run.Tap("HardButton");
    run.Run(0.2);
    EXPECT_EQ(run.List().Mode(), GameMode::Hard);

    // Back on the list later: no second celebration.
    run.OpenMain();
    // Longer than the 2.5 s allowed for the celebration above, so a late repeat would be caught.
    run.Run(3.0);
    EXPECT_FALSE(run.Button("Hard").IsAnimating());
    EXPECT_FALSE(run.Shown("UnlockedBox"));
}

TEST(LevelList, BadSavesAndEmptyModesShowSomethingSensible) {
    // A mode without levels: a short note and no cards.
    {
        LevelSelectRun run;
        // Hard is open and was played last but has no levels, so the list opens on it with nothing
        // to show and does not fall back to Normal.
        run.UseLists(LevelSelectRun::Levels(5), {});
        JSaveCore::Save("isUnlockedHard", true);
        SaveLoadLevel::Instance().SetModeLastPlay(GameMode::Hard);
        run.OpenMain();
        run.Run(1.0);
        EXPECT_EQ(run.List().Mode(), GameMode::Hard);
        EXPECT_TRUE(run.List().cards.empty());
        EXPECT_TRUE(run.Shown("EmptyNote"));
        run.Tap("NormalButton");
        EXPECT_FALSE(run.Shown("EmptyNote"));
        EXPECT_EQ(run.List().cards.size(), 5u);
    }
    // A last level played beyond the list counts as none: the playing card is current.
    {
        LevelSelectRun run;
        run.UseLists(LevelSelectRun::Levels(40));
        run.Won(GameMode::Normal, 30);
        SaveLoadLevel::Instance().SaveLevel(99, GameMode::Normal, /*isLastPlay=*/true);
        run.OpenMain();
        // 99 lies outside the 40 levels, so it is dropped and 0 stands for none. The current card
        // is then the playing one, 30 + 1 = 31, and the list scrolls there.
        EXPECT_EQ(run.List().lastPlaying, 0);
        EXPECT_EQ(run.List().CurrentCard()->levelCard, 31);
        for (UICardLevel* card : run.List().cards) EXPECT_FALSE(card->selected->activeSelf());
        run.Run(1.1);
        EXPECT_TRUE(run.InView("Level31"));
    }
}

TEST(LevelList, ATapWhileTheListFadesInFromALevelDoesNothing) {
    LevelSelectRun run;
    run.UseLists(LevelSelectRun::Levels(10));
    run.Won(GameMode::Normal, 3);
    run.OpenMain();
    run.Run(1.0);
    run.Tap("Level2");
    run.Run(1.0);
    ASSERT_EQ(run.Scene(), "Normal_02");
    // The routine is started on DataCollectScene, which outlives the level, so it can go on while
    // the scene changes to Main.
    DataCollectScene::Instance->StartRoutine(DataCollectScene::Instance->GoToLevels());
    // Timed to stop after Main has loaded but before the fade has cleared.
    run.Run(0.55);
    ASSERT_EQ(run.Scene(), "Main");
    EXPECT_FALSE(run.world().ports().Get<ILevelSelection>().IsLevelListOpen());
    const engine::Vec2 at = run.CentreOf("Level3");
    // The press and the release go in as raw events on separate frames, both while the list is
    // still fading in.
    run.rt->input().Inject({engine::PointerType::Down, at});
    run.Frame();
    run.rt->input().Inject({engine::PointerType::Up, at});
    // Outlasts the rest of the fade, so a tap that was merely postponed would open the level here;
    // the same card then has to answer a new tap.
    run.Run(1.0);
    EXPECT_EQ(run.Scene(), "Main") << "a tap while the list fades in opens nothing";
    run.Tap("Level3");
    run.Frame();
    EXPECT_EQ(run.Scene(), "Normal_03") << "once it is clear it does";
}

}  // namespace
