// The one JSON reader of every loader: comments, positions of faults, numbers out of range,
// deep nesting and files that are not files; and a writer that survives any text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

/// `depth` arrays inside each other.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonText, AcceptsCommentsAndTellsWhereATextIsBroken) {
    struct Case {
        const char* what;
        std::string text;
        const char* mention;  ///< null: parses
    } cases[] = {
        {"line and block comments", "// a level\n{\"a\": /* one */ 1}\n", nullptr},
        {"a syntax fault on line 2", "{\"a\": 1,\n  \"b\" 2}", "at line 2, column 7"},
        {"a missing close", "{\"objects\": [", "at line 1, column 14"},
        {"trailing text", "{} x", "at line 1, column 4"},
        {"a number past the double range", "{\"x\": 1e999}", "number overflow"},
        {"a negative one too", "[-1e400]", "at line 1, column "},
        {"an empty text", "", "at line 1, column 1"},
        {"deepest nesting allowed", Nested(kMaxJsonDepth), nullptr},
        {"one level deeper", Nested(kMaxJsonDepth + 1),
         "column 257: nested deeper than 256 levels"},
        {"nesting inside strings does not count", "[\"" + std::string(300, '[') + "\"]", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto doc = ParseJsonText(c.text, "scenes/x.json", error);
        if (!c.mention) {
            EXPECT_TRUE(doc) << c.what << ": " << error;
            continue;
        }
        ASSERT_FALSE(doc) << c.what;
        EXPECT_EQ(error.rfind("scenes/x.json: broken JSON at ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
    }
}

TEST(JsonText, DeepNestingFailsFastWithoutBuildingIt) {
    // Copying, printing or comparing a document recurses: 100,000 levels would overflow the
    // stack, so the reader stops at the first level too many.
    for (std::size_t depth : {5'000u, 100'000u, 10'000'000u}) {
        std::string error;
        EXPECT_FALSE(ParseJsonText(Nested(depth), "deep.json", error)) << depth;
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    }
}

TEST(JsonText, MessagesQuotingBrokenBytesStayPrintable) {
    std::string error;
    ASSERT_FALSE(ParseJsonText("{\"objects\": [\xff]}", "bad.json", error));
    EXPECT_NE(error.find("\\xFF"), std::string::npos) << error;
    EXPECT_EQ(PrintableText(error), error) << "already printable";
    // The message can go into a JSON line, as --validate and --autoplay print them.
    nlohmann::json line = {{"error", error}};
    EXPECT_NO_THROW((void)line.dump());

    EXPECT_EQ(PrintableText("caf\xc3\xa9 \xe2\x82\xac"), "caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(PrintableText("\xc3"), "\\xC3");                    // a cut sequence
    EXPECT_EQ(PrintableText("\xed\xa0\x80"), "\\xED\\xA0\\x80");  // a surrogate half
    EXPECT_EQ(PrintableText("\xc0\xaf"), "\\xC0\\xAF");           // an overlong slash
}

TEST(JsonText, DumpNeverThrowsOnTextFromAFile) {
    const nlohmann::json j = {{"name", "Guard\xff"}};
    EXPECT_THROW((void)j.dump(), nlohmann::json::type_error);
    EXPECT_EQ(DumpJson(j), "{\"name\":\"Guard\xef\xbf\xbd\"}");
    EXPECT_EQ(JsonBrief(nlohmann::json(std::string(100, 'a'))).size(), 63u);
    EXPECT_EQ(JsonBrief(nlohmann::json("\xe2\x82\xac\xe2\x82\xac"), 4), "\"\xe2\x82\xac...");
}

TEST(JsonText, TextOrNeverThrows) {
    const auto j = nlohmann::json::parse(R"({"name": 5, "tag": "Guard"})");
    EXPECT_EQ(TextOr(j, "name", "?"), "?");
    EXPECT_EQ(TextOr(j, "tag", "?"), "Guard");
    EXPECT_EQ(TextOr(j, "none", "?"), "?");
    EXPECT_EQ(TextOr(nlohmann::json::array(), "name", "?"), "?");
}

TEST(JsonText, FilesThatAreNotJsonFilesAreNamed) {
    test_support::TempDir dir;
    std::ofstream(dir / "ok.json") << "// comment\n{\"objects\": []}";
    std::ofstream(dir / "broken.json") << "{\n\"objects\": [,]}";
    std::filesystem::create_directory(dir / "folder.json");
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* file;
        const char* mention;  ///< null: reads
    } cases[] = {
        {"ok.json", nullptr},
        {"broken.json", "broken JSON at line 2, column 13"},
        {"missing.json", "file not found"},
        {"folder.json", "is a folder, not a file"},
        {"pipe.json", "not a regular file"},  // would block the game forever
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.file).string();
        std::string error;
        auto doc = ReadJsonFile(path, path, error);
        EXPECT_EQ(doc.has_value(), c.mention == nullptr) << c.file << ": " << error;
        if (c.mention) {
            EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
            EXPECT_NE(error.find(c.mention), std::string::npos) << c.file << ": " << error;
        }
    }
    // The asset loader reads the same way, naming the file by its asset path.
    Resources res(dir.str());
    std::string error;
    EXPECT_TRUE(res.LoadJson("ok.json", error)) << error;
    EXPECT_FALSE(res.LoadJson("folder.json", error));
    EXPECT_EQ(error, "folder.json: is a folder, not a file");
    EXPECT_FALSE(res.LoadJson("broken.json", error));
    EXPECT_EQ(error.rfind("broken.json: broken JSON at line 2, column 13", 0), 0u) << error;
}

}  // namespace
