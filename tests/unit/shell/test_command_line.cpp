#include <gtest/gtest.h>

#include "src/shell/CommandLine.h"

namespace {

std::optional<Options> Parse(std::vector<std::string> args, std::string& err) {
    return ParseOptions(args, err);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string err;
    auto o = Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "30", "--screenshot",
                    "s.png", "--input", "in.json", "--level", "Normal:2", "--wrap-counts"},
                   err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->inputFile, "in.json");
    EXPECT_EQ(o->level, "Normal:2");
    EXPECT_TRUE(o->wrapCounts);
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
        {{"--level", "Normal:1", "--level-file", "a.json"},
         "--level and --level-file cannot be used together"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(Parse(c.args, err)) << c.args[0];
        EXPECT_EQ(err, c.reason);
    }
}

}  // namespace
