/*
 * Builds a VersionControl over one settings asset after another and checks which build variant,
 * flags and load error come out. Each row of the table gets its own temporary asset folder, so no
 * settings carry over to the next. A missing, malformed or partly wrong asset has to end as a
 * plain Production build with both flags off and an error text.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "src/levels/VersionControl.h"

using levels_test::TempAssets;

TEST(VersionControl, ReadsTheBuildVariantAndFallsBackToProduction) {
    struct Case {
        const char* asset;  // null: no asset
        VersionBuild build;
        // The Production row sets both flags in its asset and still expects false; the Internal
        // row shows them taking effect.
        bool console, freeCurrency, error;
    } cases[] = {
        {nullptr, VersionBuild::Production, false, false, true},
        {R"({"versionBuild": "Internal", "isConsole": true, "isFreeCurrency": true})",
         VersionBuild::Internal, true, true, false},
        {R"({"versionBuild": 2})", VersionBuild::InternalUnlockAll, false, false, false},
        {R"({"versionBuild": "Production", "isConsole": true, "isFreeCurrency": true})",
         VersionBuild::Production, false, false, false},
        {R"({})", VersionBuild::Production, false, false, false},
        {R"({"versionBuild": "Beta"})", VersionBuild::Production, false, false, true},
        {R"({"versionBuild": 7})", VersionBuild::Production, false, false, true},
        {R"({"versionBuild": "Internal", "isConsole": "yes"})", VersionBuild::Production, false,
         false, true},
        {R"(["Internal"])", VersionBuild::Production, false, false, true},
        {R"({"versionBuild": "Internal",)", VersionBuild::Production, false, false, true},
    };
    for (const auto& k : cases) {
        TempAssets assets;
        if (k.asset) assets.Write("resources/VersionSetting.json", k.asset);
        engine::Resources res(assets.root());
        // Capturing starts before the constructor runs, so what is logged while loading is kept.
        levels_test::LogCapture log;
        VersionControl vc(&res);
        const char* what = k.asset ? k.asset : "(missing)";
        EXPECT_EQ(vc.CurrentBuild(), k.build) << what;
        EXPECT_EQ(vc.IsConsole(), k.console) << what;
        EXPECT_EQ(vc.IsFreeCurrency(), k.freeCurrency) << what;
        EXPECT_EQ(!vc.loadError().empty(), k.error) << what << ": " << vc.loadError();
        if (k.error) {
            EXPECT_GE(log.Find("Build variant Production"), 0) << what;
        }
    }
    // Without any resources to read from, the variant is Production too.
    EXPECT_EQ(VersionControl(nullptr).CurrentBuild(), VersionBuild::Production);
}
