/*
 * Runs argument lists through the option parser and checks either the filled options or the exact
 * message for a refusal. The parser hands back an empty optional when it refuses and puts the
 * reason into the error string. The tests cover single values, options that need or exclude one
 * another, and the combinations used for working on level files.
 */
#include <gtest/gtest.h>

#include "src/shell/CommandLine.h"

namespace {

// The error string belongs to the caller, so a test can print it when a parse fails unexpectedly.
std::optional<Options> Parse(std::vector<std::string> args, std::string& err) {
    return ParseOptions(args, err);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string err;
    // Two values are taken apart on the way: 540x1170 becomes a width and a height, and the grant
    // list becomes one currency and amount per entry, in the order given.
    auto o = Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "30", "--screenshot", "s.png",
                    "--input", "in.json", "--level", "Normal:2", "--wrap-counts", "--size",
                    "540x1170", "--grant", "Coin=1000,Eraser=3"},
                   err);
    // Has to be an ASSERT: the lines below read through the optional, which must not be done while
    // it is empty.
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
    // An option that follows directly is not taken as a value, so --data-dir before --headless
    // counts as having none, and so does an empty string. Numbers must be whole and complete,
    // which rules out 12x. The 10 in 10x960 is below the smallest side of 90. The later rows pair
    // options that are valid alone but not together, or that lack the one they depend on.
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
        {{"--describe", "Normal:1", "--level-file", "x.json"},
         "--describe MODE:N and --level-file cannot be used together (--describe --level-file "
         "FILE describes the file)"},
        {{"--describe"}, "--describe needs MODE:N, or --level-file FILE"},
        {{"--level", "Normal:1", "--mode", "Hard"},
         "--mode goes with --level-file (a catalogue level is played in its own mode)"},
        {{"--autoplay", "Normal", "--path", "diagonal"},
         "--path needs hint or straight, got 'diagonal'"},
        {{"--path", "straight"}, "--path goes with --autoplay"},
        {{"--autoplay", "Normal", "--level-file", "x.json"},
         "--autoplay plays catalogue levels; play a --level-file with --input"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(Parse(c.args, err)) << c.args[0];
        // Messages are compared in full, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(err, c.reason);
    }
}

TEST(CommandLineTest, ReadsTheDesignersOptions) {
    std::string err;
    // The accepted counterpart of a refusal above: --mode is allowed because the level comes from
    // a file.
    auto file = Parse(
        {"--level-file", "room.json", "--mode", "LargeMap", "--trace", "--input", "moves.json"},
        err);
    ASSERT_TRUE(file) << err;
    EXPECT_EQ(file->levelFile, "room.json");
    EXPECT_EQ(file->mode, "LargeMap");
    EXPECT_TRUE(file->trace);
    // The value of --describe is optional. Here the next word is another option, so the level name
    // stays empty and the file says what to describe; with Hard:2 after it, the name is filled in.
    auto described = Parse({"--describe", "--level-file", "room.json"}, err);
    ASSERT_TRUE(described) << err;
    EXPECT_TRUE(described->describe);
    EXPECT_EQ(described->describeLevel, "");
    auto level = Parse({"--describe", "Hard:2"}, err);
    ASSERT_TRUE(level) << err;
    EXPECT_EQ(level->describeLevel, "Hard:2");
    // The path choice is accepted here because --autoplay is given as well.
    auto straight = Parse({"--autoplay", "Expert", "--path", "straight"}, err);
    ASSERT_TRUE(straight) << err;
    EXPECT_EQ(straight->path, "straight");
    auto checked = Parse({"--validate", "--level-file", "room.json"}, err);
    ASSERT_TRUE(checked) << err;
    EXPECT_TRUE(checked->validate);
}

}  // namespace
