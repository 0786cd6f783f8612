// ExtensionUtility::RandomNotExistOld: a uniform pick that avoids the previous value.
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "src/common/ExtensionUtility.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

namespace {

TEST(RandomNotExistOldTest, NeverPicksTheOldValueAndPicksTheRestUniformly) {
    ExtensionUtility::SeedRandom(7);
    const std::vector<int> slots{0, 1, 2, 3, 4};
    std::map<int, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[ExtensionUtility::RandomNotExistOld(slots, 2)];
    EXPECT_EQ(counts.count(2), 0u);
    ASSERT_EQ(counts.size(), 4u);
    for (auto [value, n] : counts) EXPECT_NEAR(n, kDraws / 4, kDraws / 40) << value;
}

TEST(RandomNotExistOldTest, EdgeCollections) {
    prefs_test::LogCapture log;
    ExtensionUtility::SeedRandom(1);
    // `old` absent: any element may come.
    const std::list<std::string> skins{"Gold", "Robot"};
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[ExtensionUtility::RandomNotExistOld(skins, "None")];
    EXPECT_EQ(seen.size(), 2u);
    // Only the first copy of `old` is left out.
    const std::array<int, 3> twice{5, 5, 6};
    std::map<int, int> picks;
    for (int i = 0; i < 300; ++i) ++picks[ExtensionUtility::RandomNotExistOld(twice, 5)];
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_EQ(log.lines().size(), 0u);
    // Nothing left: the default value and a warning, never a crash.
    EXPECT_EQ(ExtensionUtility::RandomNotExistOld(std::vector<int>{3}, 3), 0);
    EXPECT_EQ(ExtensionUtility::RandomNotExistOld(std::vector<std::string>{}, "x"), "");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("WARNING"));
}

}  // namespace
