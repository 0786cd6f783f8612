/*
 * Checks the level catalogue validator and the parser that turns a MODE:N argument into a scene,
 * both against small asset folders written to disk for each test. The validator tests start from a
 * sound catalogue, damage one thing in it and look for the matching fault or warning text. Faults
 * make a report fail, while warnings leave it ok. One further test runs the validator over the
 * assets in the source tree, where only faults count. The parser tests read the same sound
 * catalogue through PrepareLevels and also cover a set of levels built without resources.
 */
#include <gtest/gtest.h>

#include "src/devtools/LevelCatalogueCheck.h"
#include "tests/unit/levels/LevelsTestSupport.h"

using namespace levels_test;

namespace {

// Matches on a part of the line, so callers can leave out the path in front of a message.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

/// A sound catalogue: three Normal levels, one Hard level, no Expert or Large Map levels.
void WriteGood(const TempAssets& a) {
    a.WriteList("N", {"N01", "N02", "N03"});
    a.WriteList("H", {"H01"});
    a.WriteList("E", {});
    a.WriteList("L", {});
    // Every listed scene needs a file here, because a listed scene that does not exist is a fault.
    a.WriteLevelScenes({"N01", "N02", "N03", "H01"});
    a.WriteVersion("Production");
}

}  // namespace

TEST(LevelCatalogueCheck, SoundCatalogueOnlyWarnsAboutModesWithoutLevels) {
    TempAssets a;
    WriteGood(a);
    engine::Resources res(a.root());
    CatalogueReport r = CheckLevelCatalogue(res);
    EXPECT_TRUE(r.ok()) << (r.faults.empty() ? "" : r.faults[0]);
    // One warning each for the empty Expert and Large Map lists.
    EXPECT_EQ(r.warnings.size(), 2u);
    EXPECT_TRUE(Has(r.warnings, "E_LevelSceneSetting.json: mode Expert has no levels"));
}

TEST(LevelCatalogueCheck, ReportsEachBadInput) {
    struct Case {
        const char* what;
        std::function<void(const TempAssets&)> spoil;
        const char* fault;  // null: expect a warning instead
        const char* warning;
    } cases[] = {
        {"a listed scene that does not exist",
         [](const TempAssets& a) {
             // Entries count from 0 and levels from 1, so N09 in the second place is reported as
             // entry 1, level 2.
             a.WriteList("N", {"N01", "N09", "N03"});
         },
         "N_LevelSceneSetting.json field 'sceneName' entry 1 (level 2): scene 'N09' does not "
         "exist",
         nullptr},
        {"a duplicate scene",
         [](const TempAssets& a) {
             // The later copy is the one reported: entry 2 repeats the scene that already is level
             // 1. A repeat inside one mode is a fault, while the last case shows that a repeat
             // across modes is only a warning.
             a.WriteList("N", {"N01", "N02", "N01"});
         },
         "entry 2 (level 3): scene 'N01' is already level 1", nullptr},
        {"an empty Normal list", [](const TempAssets& a) { a.WriteList("N", {}); },
         "mode Normal has no levels", nullptr},
        {"a missing list",
         [](const TempAssets& a) {
             std::filesystem::remove(a.root() + "/resources/LevelSetting/H_LevelSceneSetting.json");
         },
         "resources/LevelSetting/H_LevelSceneSetting.json: file not found", nullptr},
        {"a broken list",
         [](const TempAssets& a) {
             // This is valid JSON with a number where a name belongs, so the fault can point at
             // the entry and not just at the file.
             a.Write("resources/LevelSetting/L_LevelSceneSetting.json", "{\"sceneName\": [1]}");
         },
         "L_LevelSceneSetting.json field 'sceneName' entry 0: expected a scene name", nullptr},
        {"a missing build variant",
         [](const TempAssets& a) {
             std::filesystem::remove(a.root() + "/resources/VersionSetting.json");
         },
         "resources/VersionSetting.json: file not found (the game runs as a Production build)",
         nullptr},
        {"an unknown build variant", [](const TempAssets& a) { a.WriteVersion("Beta"); },
         "resources/VersionSetting.json field 'versionBuild'", nullptr},
        {"a scene in two modes", [](const TempAssets& a) { a.WriteList("H", {"N02"}); }, nullptr,
         "scene 'N02' is also listed in Normal"},
    };
    for (const auto& k : cases) {
        // Every case gets a new folder, so damage from one never reaches the next.
        TempAssets a;
        WriteGood(a);
        k.spoil(a);
        engine::Resources res(a.root());
        CatalogueReport r = CheckLevelCatalogue(res);
        if (k.fault) {
            EXPECT_TRUE(Has(r.faults, k.fault)) << k.what;
            // Exactly one fault: a single mistake must not set off further reports, such as a
            // missing file also counting as an empty list.
            EXPECT_EQ(r.faults.size(), 1u) << k.what;
        } else {
            EXPECT_TRUE(r.ok()) << k.what;
            if (k.warning) {
                EXPECT_TRUE(Has(r.warnings, k.warning)) << k.what;
            } else {
                EXPECT_FALSE(Has(r.warnings, "GamePlayManager")) << k.what;
            }
        }
    }
}

TEST(LevelCatalogueCheck, ShippedAssetsAreSound) {
    engine::Resources res(std::string(ZORVIK_SOURCE_DIR) + "/assets");
    CatalogueReport r = CheckLevelCatalogue(res);
    // Each fault becomes its own test failure, so one run lists them all.
    for (auto& f : r.faults) ADD_FAILURE() << f;
}

TEST(ResolveLevelArg, MapsModeAndNumberToTheScene) {
    TempAssets a;
    WriteGood(a);
    engine::Resources res(a.root());
    PrepareLevels levels(&res);
    struct Case {
        const char* arg;
        const char* scene;  // null: an error containing `error`
        const char* error;
    } cases[] = {
        {"Normal:1", "N01", nullptr},
        {"normal:3", "N03", nullptr},
        {"HARD:1", "H01", nullptr},
        {"Normal:4", nullptr, "Normal has levels 1 to 3"},
        {"Expert:1", nullptr, "Expert has no levels"},
        {"Normal:0", nullptr, "whole number from 1"},
        {"Normal:-2", nullptr, "whole number from 1"},
        {"Normal:2x", nullptr, "whole number from 1"},
        {"Normal:", nullptr, "whole number from 1"},
        {"Normal", nullptr, "expected MODE:N"},
        {"Easy:1", nullptr, "unknown mode 'Easy'"},
        {"None:1", nullptr, "unknown mode 'None'"},
    };
    for (const auto& k : cases) {
        std::string err;
        auto ref = ResolveLevelArg(k.arg, levels, err);
        if (k.scene) {
            // ASSERT stops the test here, since the next line dereferences the result.
            ASSERT_TRUE(ref) << k.arg << ": " << err;
            EXPECT_EQ(ref->scene, k.scene) << k.arg;
        } else {
            EXPECT_FALSE(ref) << k.arg;
            EXPECT_NE(err.find(k.error), std::string::npos) << k.arg << ": " << err;
        }
    }
    std::string err;
    // With no resources there are no levels, but LargeMap is still recognised as a mode, so the
    // error is about levels and not about the name.
    EXPECT_FALSE(ResolveLevelArg("LargeMap:1", PrepareLevels(nullptr), err));
    EXPECT_NE(err.find("LargeMap has no levels"), std::string::npos) << err;
}
