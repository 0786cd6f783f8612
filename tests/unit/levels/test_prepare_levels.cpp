/*
 * Checks the level catalogue in both directions: from a level number to its scene, and from a
 * scene name back to its level and mode. Each test writes its lists into temporary assets first
 * and only then builds PrepareLevels from them. Lookups that miss still give an answer, such as
 * level 1 or Normal, so the returned flag, IsLevelScene or loadErrors is what tells a miss from a
 * hit.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "src/levels/PrepareLevels.h"

using levels_test::Names;
using levels_test::TempAssets;

namespace {

struct Catalogue {
    TempAssets assets;
    // Built from the root of assets, so it has to be declared after it.
    engine::Resources res{assets.root()};
    PrepareLevels Make() { return PrepareLevels(&res); }
};

}  // namespace

TEST(PrepareLevels, FindsScenesByLevelAndFallsBackToLevelOne) {
    Catalogue c;
    c.assets.WriteList("N", Names("N", 40));
    c.assets.WriteList("H", Names("H", 3));
    c.assets.WriteList("E", {});
    c.assets.WriteList("L", Names("L", 2));
    PrepareLevels levels = c.Make();
    EXPECT_TRUE(levels.loadErrors().empty());

    struct Case {
        int level;
        GameMode mode;
        bool found;
        const char* scene;
    } cases[] = {
        {1, GameMode::Normal, true, "N01"},   {40, GameMode::Normal, true, "N40"},
        {41, GameMode::Normal, false, "N01"}, {0, GameMode::Normal, false, "N01"},
        {-3, GameMode::Hard, false, "H01"},   {3, GameMode::Hard, true, "H03"},
        {4, GameMode::Hard, false, "H01"},    {2, GameMode::LargeMap, true, "L02"},
        {2, GameMode::None, true, "N02"},     {1, GameMode::Expert, false, ""},
    };
    for (const auto& k : cases) {
        // A marker value shows that the lookup writes scene even on a miss: the first scene of the
        // list, or an empty string when the list is empty, as for Expert.
        std::string scene = "untouched";
        // Levels count from 1. Hard has three, so 3 finds H03, while 4 reports false and still
        // hands back H01.
        EXPECT_EQ(levels.IsFindScene(k.level, k.mode, scene), k.found)
            << GameModeName(k.mode) << " " << k.level;
        EXPECT_EQ(scene, k.scene) << GameModeName(k.mode) << " " << k.level;
    }

    std::vector<int> oneToThree = {1, 2, 3};
    EXPECT_EQ(levels.GetLevelsNum(GameMode::Hard), oneToThree);
    EXPECT_EQ(levels.GetLevelsNum(GameMode::Normal).size(), 40u);
    EXPECT_TRUE(levels.GetLevelsNum(GameMode::Expert).empty());
    EXPECT_EQ(levels.GetLevels(GameMode::None), levels.GetLevels(GameMode::Normal));
    EXPECT_EQ(levels.SelectLevelsMode(GameMode::None).size(), 40u);
}

TEST(PrepareLevels, ReverseLookupsPreferTheHighestDuplicateAndNormal) {
    Catalogue c;
    c.assets.WriteList("N", {"A", "Shared", "A"});
    c.assets.WriteList("H", {"Shared", "HardOnly"});
    c.assets.WriteList("E", {"ExpertOnly"});
    c.assets.WriteList("L", {"BigOne", "ExpertOnly"});
    PrepareLevels levels = c.Make();

    // "A" stands first and third in the list, and the later place wins.
    EXPECT_EQ(levels.GetLevelBySceneName("A", GameMode::Normal), 3);
    EXPECT_EQ(levels.GetLevelBySceneName("Shared", GameMode::Normal), 2);
    EXPECT_EQ(levels.GetLevelBySceneName("Shared", GameMode::Hard), 1);
    EXPECT_EQ(levels.GetLevelBySceneName("HardOnly", GameMode::Normal), 1);  // not in Normal
    // A miss gives 1, the same number as a real first place such as "Shared" in Hard, so callers
    // that must know the difference should ask Lists first.
    EXPECT_EQ(levels.GetLevelBySceneName("Nowhere", GameMode::Hard), 1);
    EXPECT_EQ(levels.GetLevelBySceneName("a", GameMode::Normal), 1);  // exact match only

    // Modes are searched in table order and the first list with the name wins: "Shared" is in
    // Normal and Hard and gives Normal, "ExpertOnly" is in Expert and Large Map and gives Expert.
    EXPECT_EQ(levels.CheckGameMode("Shared"), GameMode::Normal);
    EXPECT_EQ(levels.CheckGameMode("HardOnly"), GameMode::Hard);
    EXPECT_EQ(levels.CheckGameMode("ExpertOnly"), GameMode::Expert);
    EXPECT_EQ(levels.CheckGameMode("BigOne"), GameMode::LargeMap);
    EXPECT_EQ(levels.CheckGameMode("Main"), GameMode::Normal);
    // CheckGameMode answers Normal for a scene in no list, so only this call shows that "Main" is
    // not a level.
    EXPECT_FALSE(levels.IsLevelScene("Main"));
    EXPECT_TRUE(levels.IsLevelScene("BigOne"));
    EXPECT_TRUE(levels.Lists(GameMode::LargeMap, "ExpertOnly"));
    EXPECT_FALSE(levels.Lists(GameMode::Hard, "A"));
    EXPECT_TRUE(levels.Lists(GameMode::None, "A"));  // None reads Normal's list
}

TEST(PrepareLevels, UnreadableListsCountAsModesWithoutLevels) {
    Catalogue c;
    c.assets.WriteList("N", {"N01"});
    c.assets.Write("resources/LevelSetting/H_LevelSceneSetting.json", "{\"sceneName\": [");
    c.assets.Write("resources/LevelSetting/E_LevelSceneSetting.json", "{\"sceneName\": \"E01\"}");
    // One wrong entry rejects the whole list. The 7 is reported as entry 1, counting from 0, and
    // the good "L01" before it is dropped too.
    c.assets.Write("resources/LevelSetting/L_LevelSceneSetting.json",
                   "{\"sceneName\": [\"L01\", 7]}");
    levels_test::LogCapture log;
    PrepareLevels levels = c.Make();

    // Errors come in mode order, Hard, Expert, Large Map, and the readable Normal list adds none.
    // The assertion guards the indexing below.
    ASSERT_EQ(levels.loadErrors().size(), 3u);
    EXPECT_NE(levels.loadErrors()[0].find("H_LevelSceneSetting.json: broken JSON"),
              std::string::npos);
    EXPECT_NE(levels.loadErrors()[1].find("field 'sceneName': expected a list"), std::string::npos);
    EXPECT_NE(levels.loadErrors()[2].find("entry 1"), std::string::npos);
    for (GameMode m : {GameMode::Hard, GameMode::Expert, GameMode::LargeMap})
        EXPECT_TRUE(levels.GetLevels(m).empty()) << GameModeName(m);
    EXPECT_EQ(levels.GetLevels(GameMode::Normal).size(), 1u);
    EXPECT_GE(log.Find("Level list not loaded"), 0);

    // Without resources each of the four lists counts as one error, and lookups still answer
    // instead of failing.
    PrepareLevels none(nullptr);
    EXPECT_EQ(none.loadErrors().size(), 4u);
    std::string scene = "x";
    EXPECT_FALSE(none.IsFindScene(1, GameMode::Normal, scene));
    EXPECT_EQ(scene, "");
    EXPECT_EQ(none.GetLevelBySceneName("N01", GameMode::Normal), 1);
}
