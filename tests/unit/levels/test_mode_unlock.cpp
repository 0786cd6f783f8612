/*
 * Exercises how saved level progress opens the harder modes and raises the just-unlocked flags.
 * The fixture writes progress into a fresh store, reloads the SaveLoadLevel singleton and then
 * starts a manager in a world of its own, which makes the first check. Tests go on by saving more
 * progress and calling CheckUnlockModes, as a level scene would, or by starting again on the same
 * store to stand for a new app run. Progress must be saved before the check that is meant to see
 * it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LevelsTestSupport.h"
#include "engine/core/World.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/save/KeySavePrb.h"

using namespace levels_test;

namespace {

// Highest level won in each mode, in table order; the zero defaults make {} a fresh save.
struct Progress {
    int normal = 0, hard = 0, expert = 0, largeMap = 0;
};

/// A world with a mode-unlock manager started on the given saved progress and build.
class UnlockFixture {
  public:
    // The order matters: the build version is on disk before the assets are put to use, and the
    // progress is stored before the manager starts, so its first check sees both.
    UnlockFixture(Progress p, const std::string& build = "Production", bool isTest = false) {
        assets_.WriteVersion(build);
        use_ = std::make_unique<UseAssets>(assets_);
        Save(p);
        Start(isTest);
    }
    void Save(Progress p) {
        prefs_.store().SetInt("Level_Progress", p.normal);
        prefs_.store().SetInt("Level_Hard_Progress", p.hard);
        prefs_.store().SetInt("Level_Expert_Progress", p.expert);
        prefs_.store().SetInt("Level_Large_Map_Progress", p.largeMap);
        // The lines above write straight to the store, past the singleton. Without the reload it
        // would still hold the values from an earlier save or test.
        SaveLoadLevel::Instance().Reload();
    }
    /// A new app run: a fresh world and manager on the same store.
    void Start(bool isTest = false) {
        Create(isTest);
        world_->RunPendingStarts();
    }
    /// A new app run up to the manager's creation; its start has not run yet.
    void Create(bool isTest = false) {
        // The assignment destroys the former world before the new manager is added, so a restart
        // never has two managers competing for the static instance.
        world_ = std::make_unique<engine::World>();
        auto& o = world_->CreateObject("DDOL");
        // The object stays inactive until isTest is set, so whatever runs on activation already
        // sees the chosen value.
        o.SetActive(false);
        manager_ = &o.AddComponent<ModeUnlockManager>();
        manager_->isTest = isTest;
        o.SetActive(true);
    }
    ModeUnlockManager& m() { return *manager_; }
    engine::World& world() { return *world_; }
    FreshPrefs& prefs() { return prefs_; }

  private:
    // Members are destroyed in reverse order: the world goes first, then use_, while the store and
    // the asset folder they rely on still exist.
    TempAssets assets_;
    FreshPrefs prefs_;
    std::unique_ptr<UseAssets> use_;
    std::unique_ptr<engine::World> world_;
    // Not owned: it points into world_, and Create sets it again each time the world is replaced.
    ModeUnlockManager* manager_ = nullptr;
};

}  // namespace

// A mode opens once the level after the last win reaches its threshold. Normal 23 gives 24 and
// Hard stays shut; Normal 24 gives 25 and Hard opens. Hard 9 gives 10, which opens Expert and
// Large Map together. Each mode looks only at its own source, so Hard progress opens Expert even
// while Hard itself is locked.
TEST(ModeUnlockManager, Thresholds) {
    struct Case {
        const char* what;
        Progress p;
        bool hard, expert, largeMap;
    } cases[] = {
        {"fresh save", {}, false, false, false},
        {"Normal 23 won", {23, 0, 0, 0}, false, false, false},
        {"Normal 24 won", {24, 0, 0, 0}, true, false, false},
        {"Hard 8 won", {30, 8, 0, 0}, true, false, false},
        {"Hard 9 won", {30, 9, 0, 0}, true, true, true},
        {"Hard progress without Normal", {0, 9, 0, 0}, false, true, true},
        {"Expert and Large Map progress never matter", {0, 0, 99, 99}, false, false, false},
        // A store may hold any int; the largest must not wrap round to "nothing won".
        {"the largest progress opens everything", {INT_MAX, INT_MAX, 0, 0}, true, true, true},
        {"the smallest opens nothing", {INT_MIN, INT_MIN, 0, 0}, false, false, false},
    };
    for (const auto& k : cases) {
        UnlockFixture f(k.p);
        EXPECT_EQ(f.m().IsUnlockedHard(), k.hard) << k.what;
        EXPECT_EQ(f.m().IsUnlockedExpert(), k.expert) << k.what;
        EXPECT_EQ(f.m().IsUnlockedLargeMap(), k.largeMap) << k.what;
        // The check also stores what it opened. With the default of 0, a locked mode passes
        // whether its entry is missing or holds 0.
        EXPECT_EQ(f.prefs().store().GetInt("isUnlockedHard", 0), k.hard ? 1 : 0) << k.what;
        EXPECT_EQ(f.prefs().store().GetInt("isUnlockedLargeMap", 0), k.largeMap ? 1 : 0);
        EXPECT_EQ(f.m().IsUnlockMode(GameMode::Expert), k.expert) << k.what;
        // False does not mean closed here: Normal needs no unlocking, so callers must not use this
        // answer to decide whether it can be played.
        EXPECT_FALSE(f.m().IsUnlockMode(GameMode::Normal));
    }
}

TEST(ModeUnlockManager, UnlockDuringRunFlagsOnceAndSurvivesRestart) {
    // One win short of the threshold, so the start opens nothing and the unlock is left to the
    // later check.
    UnlockFixture f({23, 0, 0, 0});
    EXPECT_FALSE(f.m().IsUnlockedHard());

    // Level 24 won, then a level scene starts.
    f.Save({24, 0, 0, 0});
    f.m().CheckUnlockModes();
    EXPECT_TRUE(f.m().IsUnlockedHard());
    EXPECT_TRUE(f.m().IsOnChangeUnlockedHard());
    EXPECT_TRUE(f.m().IsValueChangeSave(GameMode::Hard));
    EXPECT_EQ(f.prefs().store().GetInt(KeySavePrb::KEY_UNLOCKED_HARD, 0), 1);

    // A second check does not raise it again once the button has shown it.
    f.m().SetOnChangeUnlocked(GameMode::Hard, false);
    f.m().CheckUnlockModes();
    EXPECT_FALSE(f.m().IsOnChangeUnlockedHard());

    // Hard 9 won: Expert then Large Map, in that order.
    f.Save({24, 9, 0, 0});
    LogCapture log;
    f.m().CheckUnlockModes();
    int expert = log.Find("CheckUnlockMode to save Expert");
    int largeMap = log.Find("CheckUnlockMode to save LargeMap");
    // Find gives a negative number for a line that is not there. Without this assertion a missing
    // Expert line would still count as earlier than Large Map's.
    ASSERT_GE(expert, 0);
    EXPECT_GT(largeMap, expert);
    EXPECT_TRUE(f.m().IsOnChangeUnlockedExpert() && f.m().IsOnChangeUnlockedLargeMap());

    // Restarting the app keeps the unlocks and clears the just-unlocked flags; an unlock is
    // never taken back, even when the progress reads lower.
    f.Save({0, 0, 0, 0});
    f.Start();
    EXPECT_TRUE(f.m().IsUnlockedHard() && f.m().IsUnlockedExpert() && f.m().IsUnlockedLargeMap());
    for (GameMode m : {GameMode::Hard, GameMode::Expert, GameMode::LargeMap})
        EXPECT_FALSE(f.m().IsValueChangeSave(m)) << GameModeName(m);
}

TEST(ModeUnlockManager, ACheckBeforeItsOwnStartKeepsTheJustUnlockedFlag) {
    // A level scene that makes the manager checks in its own start, before the manager's.
    UnlockFixture f({23, 0, 0, 0});
    f.Save({24, 0, 0, 0});
    // Replaces the manager that the fixture already started with one that has not started, on a
    // store where Hard is due to open.
    f.Create();
    LogCapture log;
    f.m().CheckUnlockModes();
    EXPECT_TRUE(f.m().IsUnlockedHard());
    EXPECT_TRUE(f.m().IsValueChangeSave(GameMode::Hard));
    // The early check has already done the start's work. Doing it again here would clear the flag,
    // as a normal restart does, and the player would not be shown the new mode.
    f.world().RunPendingStarts();
    ASSERT_TRUE(f.m().started());
    EXPECT_TRUE(f.m().IsValueChangeSave(GameMode::Hard)) << "cleared by the manager's start";
    EXPECT_GE(log.Find("###Unlock Mode False False"), 0);
    EXPECT_EQ(log.Count("###Unlock Mode"), 1) << "the start's work runs once";
}

TEST(ModeUnlockManager, BuildVariantsAndTheDeveloperSwitch) {
    struct Case {
        const char* build;
        bool isTest;
        bool allOpen;
    } cases[] = {
        {"InternalUnlockAll", false, true},
        {"Internal", true, true},
        {"Internal", false, false},
        {"Production", true, false},  // the switch is ignored in production
    };
    // No case has any progress, so an open mode can owe it only to the build or the switch.
    for (const auto& k : cases) {
        UnlockFixture f({}, k.build, k.isTest);
        EXPECT_EQ(f.m().IsUnlockedHard(), k.allOpen) << k.build << " " << k.isTest;
        EXPECT_EQ(f.m().IsUnlockedExpert(), k.allOpen) << k.build;
        EXPECT_EQ(f.m().IsUnlockedLargeMap(), k.allOpen) << k.build;
        // Modes opened this way are stored like earned ones, but the loop below shows that they
        // raise no just-unlocked flag.
        EXPECT_EQ(f.prefs().store().GetInt("isUnlockedExpert", 0), k.allOpen ? 1 : 0);
        for (GameMode m : {GameMode::Hard, GameMode::Expert, GameMode::LargeMap})
            EXPECT_FALSE(f.m().IsValueChangeSave(m)) << k.build << " " << GameModeName(m);
        if (std::string(k.build) == "Production") {
            // The manager turns the field itself off in production, so later readers of isTest see
            // false as well.
            EXPECT_FALSE(f.m().isTest);
        }
    }
}

TEST(ModeUnlockManager, SecondCopyDestroysItself) {
    UnlockFixture f({});
    auto& extra = f.world().CreateObject("DDOL copy");
    auto& copy = extra.AddComponent<ModeUnlockManager>();
    f.world().Tick(1.f / 60.f);
    EXPECT_TRUE(copy.destroyed());
    // The first manager keeps the static instance; if a late copy took it over, callers would be
    // left with a destroyed component.
    EXPECT_EQ(ModeUnlockManager::instance, &f.m());
    EXPECT_TRUE(f.m().gameObject().persistent());
}

TEST(ModeUnlockManager, NextModesAndUnlockLevels) {
    struct Case {
        GameMode mode;
        int num;
        GameMode want;
    } cases[] = {
        {GameMode::Normal, 1, GameMode::Hard},     {GameMode::Hard, 1, GameMode::Expert},
        {GameMode::Expert, 1, GameMode::LargeMap}, {GameMode::LargeMap, 1, GameMode::Normal},
        {GameMode::Normal, 3, GameMode::LargeMap}, {GameMode::None, 1, GameMode::Normal},
        {GameMode::Hard, -1, GameMode::Normal},
    };
    // Steps go round the four modes in table order. Large Map is at 3, and 3 + 1 wraps to 0,
    // Normal; Hard is at 1, and 1 - 1 gives Normal too. None plus 1 gives Normal rather than Hard,
    // so None must not be taken for Normal here.
    for (const auto& k : cases)
        EXPECT_EQ(ModeUnlockManager::GetNextMode(k.mode, k.num), k.want)
            << GameModeName(k.mode) << "+" << k.num;

    UnlockFixture f({});
    EXPECT_EQ(f.m().GetNextMode(), GameMode::Hard);  // no level flow: Normal is played
    auto& holder = f.world().CreateObject("flow");
    auto& flow = holder.AddComponent<DataCollectScene>();
    for (auto [played, next] : {std::pair{GameMode::Normal, GameMode::Hard},
                                {GameMode::Hard, GameMode::Expert},
                                {GameMode::Expert, GameMode::LargeMap},
                                {GameMode::LargeMap, GameMode::Normal},
                                {GameMode::None, GameMode::Normal}}) {
        // The played mode changes between calls on the same manager, so GetNextMode has to read it
        // from the level flow each time.
        flow.gameMode = played;
        EXPECT_EQ(f.m().GetNextMode(), next) << GameModeName(played);
    }

    EXPECT_EQ(f.m().GetModeUnlock(GameMode::Hard), 25);
    EXPECT_EQ(f.m().GetModeUnlock(GameMode::Normal), 0);
    f.m().SetUnlockLevel(GameMode::Expert, 3);
    f.m().SetUnlockLevel(GameMode::Hard, 5);
    EXPECT_EQ(f.m().GetModeUnlock(GameMode::Expert), 3);
    // Against the lowered thresholds, Normal 4 + 1 reaches 5 and opens Hard, and Hard 2 + 1
    // reaches 3 and opens Expert. Large Map still needs 10, so it stays locked.
    f.Save({4, 2, 0, 0});
    f.m().CheckUnlockModes();
    EXPECT_TRUE(f.m().IsUnlockedHard() && f.m().IsUnlockedExpert());
    EXPECT_FALSE(f.m().IsUnlockedLargeMap());
    // None puts every threshold back to its table value; the number passed with it is not used as
    // a threshold.
    f.m().SetUnlockLevel(GameMode::None, 1);
    EXPECT_EQ(f.m().GetModeUnlock(GameMode::Hard), 25);
    EXPECT_EQ(f.m().GetModeUnlock(GameMode::Expert), 10);
    EXPECT_EQ(f.m().GetModeUnlock(GameMode::LargeMap), 10);
}
