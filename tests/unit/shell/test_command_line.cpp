#include <gtest/gtest.h>

#include "src/shell/CommandLine.h"

namespace {

std::optional<Options> Parse(std::vector<std::string> args, std::string& err) {
    return ParseOptions(args, err);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string err;
    auto o = Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "30", "--screenshot", "s.png",
                    "--input", "in.json", "--level", "Normal:2", "--wrap-counts", "--size",
                    "540x1170", "--grant", "Coin=1000,Eraser=3"},
                   err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->inputFile, "in.json");
    EXPECT_EQ(o->level, "Normal:2");
    EXPECT_TRUE(o->wrapCounts);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 1170);
    EXPECT_EQ(o->grant,
              (std::vector<GrantAmount>{{CurrencyType::Coin, 1000}, {CurrencyType::Eraser, 3}}));
}

TEST(CommandLineTest, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number >= 0, got '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number >= 0, got '12x'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--level", ""}, "--level needs a value"},
        {{"--level-file", ""}, "--level-file needs a value"},
        {{"--autoplay", "", "--headless"}, "--autoplay needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT, each 90 to 8192 pixels, got '540'"},
        {{"--size", "10x960"}, "--size needs WIDTHxHEIGHT, each 90 to 8192 pixels, got '10x960'"},
        {{"--level", "Normal:1", "--level-file", "a.json"},
         "--level and --level-file cannot be used together"},
        {{"--grant", "Coin=1000,Gem=5"},
         "--grant: 'Gem=5': 'Gem' is not a balance (Coin, Eraser, SlowTime or AutoMove)"},
        {{"--grant"}, "--grant needs a value"},
        {{"--prefs-dump", "--grant", "Coin=1"},
         "--grant cannot be used with --prefs-dump, which only reads the store"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(Parse(c.args, err)) << c.args[0];
        EXPECT_EQ(err, c.reason);
    }
}

}  // namespace
