// JSaveCore: the encodings shared with the preference store, JSON values, the key record and
// ModifyData.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "src/save/DateTime.h"
#include "src/save/JSaveCore.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using engine::PlayerPrefs;

namespace saved {
// A sample of a structured save value. The defaulted comparison lets a test check a whole loaded
// record at once.
struct LevelRecord {
    std::string mode;
    int level = 0;
    std::vector<float> times;
    bool operator==(const LevelRecord&) const = default;
};
// Generates the JSON conversions, using the member names as keys. It has to stand in the namespace
// of the type, where the JSON library looks the functions up. Reading throws when a key is absent,
// which the "missing field" row below depends on.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelRecord, mode, level, times)
}  // namespace saved

namespace {

// A value whose JSON form cannot be made.
struct Unsaveable {};
// Found through the argument's namespace like a normal conversion, then throws, so the failure
// arises inside the save itself.
void to_json(nlohmann::json&, const Unsaveable&) {
    throw std::runtime_error("no JSON form");
}

// Gives each test its own in-memory store behind the static PlayerPrefs and JSaveCore. Their state
// outlives a single test, so the fixture sets it up and clears it around each one.
class JSaveCoreTest : public ::testing::Test {
  protected:
    // The store is a member and so already exists here. Both switches are turned on again because
    // a test may leave one off, and the record is cleared so that keys of an earlier test do not
    // show up.
    void SetUp() override {
        PlayerPrefs::Use(store.get());
        JSaveCore::ResetRecord();
        JSaveCore::isCollectAllKeys_ = true;
        JSaveCore::isCollectData_ = true;
    }
    // PlayerPrefs holds a raw pointer to the store, so it is unhooked before the fixture destroys
    // the store.
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        JSaveCore::ResetRecord();
    }
    // Returns the recorded type name and value text of a key. A record that does not exist and a
    // key that is not in it give different placeholders, so a failed comparison tells which it
    // was.
    std::pair<std::string, std::string> Recorded(const std::string& key) const {
        const auto* data = JSaveCore::GetAllData();
        if (!data) return {"<no record>", ""};
        auto it = data->find(key);
        return it == data->end() ? std::pair<std::string, std::string>{"<missing>", ""}
                                 : it->second;
    }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
    prefs_test::LogCapture log;
};

// Loads from an empty store first, then saves and reads back. The defaults differ from the saved
// values, so a load that ignored the store would be noticed.
TEST_F(JSaveCoreTest, PrimitivesRoundTripAndMissingKeysGiveTheDefaultWithoutWritingIt) {
    EXPECT_EQ(JSaveCore::Load("i", 4), 4);
    EXPECT_EQ(JSaveCore::Load("f", 0.5f), 0.5f);
    EXPECT_EQ(JSaveCore::Load("s", "skin_0"), "skin_0");
    EXPECT_TRUE(JSaveCore::Load("b", true));
    EXPECT_TRUE(store->Entries().empty()) << "a missing key is not written back";

    JSaveCore::Save("i", -3);
    JSaveCore::Save("f", 2.25f);
    JSaveCore::Save("s", std::string("päs"));
    JSaveCore::Save("b", false);
    EXPECT_EQ(JSaveCore::Load("i", 4), -3);
    EXPECT_EQ(JSaveCore::Load("f", 0.5f), 2.25f);
    EXPECT_EQ(JSaveCore::Load("s", ""), "päs");
    EXPECT_FALSE(JSaveCore::Load("b", true));
    EXPECT_TRUE(JSaveCore::HasKey("i"));
    JSaveCore::Delete("i");
    EXPECT_FALSE(JSaveCore::HasKey("i"));
    EXPECT_EQ(JSaveCore::Load("i", 4), 4);
    // A null C string is accepted both as a value and as a default, and what comes back is empty
    // text.
    const char* none = nullptr;
    JSaveCore::Save("null", none);
    EXPECT_EQ(JSaveCore::Load("null", none), "");
}

TEST_F(JSaveCoreTest, BoolsReadTheSameThroughTheFacadeAndTheStore) {
    struct Case {
        std::int32_t stored;
        bool expected;
    };
    // Only a stored 1 means true; 2 and -1 read as false. Each value is loaded with both defaults
    // to show that the default plays no part once the key exists.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PlayerPrefs::SetInt("bool", c.stored);
        EXPECT_EQ(JSaveCore::Load("bool", true), c.expected) << c.stored;
        EXPECT_EQ(JSaveCore::Load("bool", false), c.expected) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetBool("bool", true), c.expected) << c.stored;
    }
    JSaveCore::Save("bool", true);
    // The default of -5 would show up if the bool had not been stored as an int.
    EXPECT_EQ(PlayerPrefs::GetInt("bool", -5), 1);
    PlayerPrefs::SetBool("bool", false);
    EXPECT_FALSE(JSaveCore::Load("bool", true));
}

TEST_F(JSaveCoreTest, StructuredValuesAreStoredAsPlainJsonText) {
    DateTime when;
    // The last argument is the part below a second in ticks: 1234567 is printed as .1234567.
    ASSERT_TRUE(DateTime::FromParts(2026, 12, 23, 7, 5, 9, when, 1234567));
    // Naming the type picks the JSON form, which stores the text with quotes. A call without it
    // goes to the plain string overload, which stores the bare characters.
    JSaveCore::Save<std::string>("str", "abc");
    JSaveCore::Save<std::string>("esc", "a\"b\\c\n");
    JSaveCore::Save("list", std::vector<int>{1, 2, 3});
    JSaveCore::Save("rec", saved::LevelRecord{"Hard", 12, {1.5f}});
    JSaveCore::Save("date", when);
    JSaveCore::Save("min", DateTime::MinValue());
    JSaveCore::Save("map", std::map<std::string, int>{{"b", 2}, {"a", 1}});

    // JSON objects come out with their keys sorted, so the record reads level, mode, times
    // although it is declared as mode, level, times.
    const std::pair<const char*, const char*> expected[] = {
        {"str", R"("abc")"},
        {"esc", R"("a\"b\\c\n")"},
        {"list", "[1,2,3]"},
        {"rec", R"({"level":12,"mode":"Hard","times":[1.5]})"},
        {"date", R"("2026-12-23T07:05:09.1234567Z")"},
        {"min", R"("0001-01-01T00:00:00.0000000Z")"},
        {"map", R"({"a":1,"b":2})"},
    };
    for (auto [key, text] : expected) EXPECT_EQ(PlayerPrefs::GetString(key), text) << key;
    // Broken UTF-8 is replaced instead of failing the save.
    JSaveCore::Save<std::string>("utf", "a\xff");
    // EF BF BD is the replacement character U+FFFD in UTF-8, standing where the lone FF byte was.
    EXPECT_EQ(PlayerPrefs::GetString("utf"), "\"a\xEF\xBF\xBD\"");

    // The plain string overload sees the quotes; the JSON one reads the value back.
    EXPECT_EQ(JSaveCore::Load("str", ""), "\"abc\"");
    // The same key read as JSON: the overload used for loading has to match the one used for
    // saving, or the quotes become part of the value.
    EXPECT_EQ(JSaveCore::Load<std::string>("str", ""), "abc");
    EXPECT_EQ(JSaveCore::Load<std::string>("esc", ""), "a\"b\\c\n");
    EXPECT_EQ(JSaveCore::Load("list", std::vector<int>{}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(JSaveCore::Load("rec", saved::LevelRecord{}),
              (saved::LevelRecord{"Hard", 12, {1.5f}}));
    EXPECT_EQ(JSaveCore::Load("date", DateTime::MinValue()), when);
    // The latest date is passed as the default, so getting the earliest one proves that it was
    // read from the store.
    EXPECT_EQ(JSaveCore::Load("min", DateTime::MaxValue()), DateTime::MinValue());
}

TEST_F(JSaveCoreTest, ValueWithoutAJsonFormIsLoggedAndNotWritten) {
    // An earlier value is put in place to show that a failed conversion leaves it alone, in the
    // store as well as in the record.
    PlayerPrefs::SetString("odd", "kept");
    JSaveCore::Save("odd", Unsaveable{});
    EXPECT_EQ(PlayerPrefs::GetString("odd"), "kept");
    EXPECT_TRUE(log.Contains("ERROR"));
    EXPECT_EQ(Recorded("odd").first, "<no record>");
}

TEST_F(JSaveCoreTest, UnreadableJsonGivesTheDefault) {
    struct Case {
        const char* what;
        const char* stored;  // null: missing
        bool warns;
    };
    // A missing key and empty text both count as no value and stay silent. Other unreadable text
    // gives the default with a warning, even when only one field is wrong.
    const Case cases[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"not JSON", "{\"level\":", true},
        {"plain text", "abc", true},
        {"wrong JSON type", "\"abc\"", true},
        {"wrong field type", R"({"mode":"Hard","level":"twelve","times":[]})", true},
        {"missing field", R"({"mode":"Hard"})", true},
        // Converting these to the int field would be undefined.
        {"a level past the ints", R"({"mode":"Hard","level":1e10,"times":[]})", true},
        {"a level far below", R"({"mode":"Hard","level":-1e300,"times":[]})", true},
    };
    // Differs from the stored rows in mode and level, so a record filled halfway before the error,
    // such as mode "Hard" with the rest left over, would not pass as the default.
    const saved::LevelRecord def{"Normal", 1, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record and the key are cleared for each row, as the checks below ask whether this
        // one load left anything behind.
        JSaveCore::ResetRecord();
        PlayerPrefs::DeleteKey("rec");
        if (c.stored) PlayerPrefs::SetString("rec", c.stored);
        // The line count is taken first so that a warning from an earlier row is not mistaken for
        // one from this load.
        auto before = log.lines().size();
        EXPECT_EQ(JSaveCore::Load("rec", def), def);
        bool warned =
            log.lines().size() > before && log.lines().back().find("WARNING") != std::string::npos;
        EXPECT_EQ(warned, c.warns);
        EXPECT_EQ(Recorded("rec").first, "<no record>") << "a default read records no data";
        // Unreadable text stays in the store as it was; the default does not overwrite it.
        EXPECT_EQ(PlayerPrefs::HasKey("rec"), c.stored != nullptr) << "nothing is written";
    }
    // A bare tick number is refused as well: a date is read only from its ISO string.
    const std::pair<const char*, const char*> dates[] = {{"no date", "\"tomorrow\""},
                                                         {"number", "638700000000000000"},
                                                         {"bad month", "\"2026-13-01T00:00:00Z\""},
                                                         {"bad day", "\"2026-02-30T00:00:00Z\""}};
    for (auto [what, text] : dates) {
        PlayerPrefs::SetString("LastTimeShowUnlockMode", text);
        EXPECT_EQ(JSaveCore::Load("LastTimeShowUnlockMode", DateTime::MinValue()),
                  DateTime::MinValue())
            << what;
    }
}

TEST_F(JSaveCoreTest, RecordListsKeysOnceAndKeepsTheFirstValueSeen) {
    // Both getters give null, not an empty collection, until something has been recorded.
    EXPECT_EQ(JSaveCore::GetAllKeys(), nullptr);
    EXPECT_EQ(JSaveCore::GetAllData(), nullptr);
    // This load finds nothing, so the default 5 is recorded. The later saves of 7 and 9 reach the
    // store but change neither the recorded value nor the place of the key in the list.
    EXPECT_EQ(JSaveCore::Load("coins", 5), 5);
    JSaveCore::Save("coins", 7);
    JSaveCore::Save("volume", 0.5f);
    JSaveCore::Save("muted", true);
    JSaveCore::Load("skin", "Default");
    JSaveCore::Save("coins", 9);
    JSaveCore::Save("when", DateTime::MinValue());
    // Stored with spaces on purpose: the record shows [1,2], so it holds the loaded value printed
    // again and not the raw text.
    PlayerPrefs::SetString("list", "[ 1, 2 ]");
    JSaveCore::Load("list", std::vector<int>{});

    ASSERT_NE(JSaveCore::GetAllKeys(), nullptr);
    // Keys are listed in the order of first use, by a load or a save alike.
    EXPECT_EQ(*JSaveCore::GetAllKeys(),
              (std::vector<std::string>{"coins", "volume", "muted", "skin", "when", "list"}));
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Recorded("coins"), (P{"int", "5"})) << "the default of the first load stays";
    EXPECT_EQ(Recorded("volume"), (P{"float", "0.5"}));
    EXPECT_EQ(Recorded("muted"), (P{"bool", "true"}));
    EXPECT_EQ(Recorded("skin"), (P{"string", "Default"}));
    // A date is recorded in its JSON form with the quotes, while a plain string such as Default is
    // recorded without them.
    EXPECT_EQ(Recorded("when"), (P{"DateTime", R"("0001-01-01T00:00:00.0000000Z")"}));
    EXPECT_EQ(Recorded("list").second, "[1,2]") << "the text of the value read";
    // Compilers spell the names of library types differently, so only a part of the name is
    // checked.
    EXPECT_NE(Recorded("list").first.find("vector"), std::string::npos);
}

TEST_F(JSaveCoreTest, RecordSwitchesOffIndependently) {
    JSaveCore::isCollectAllKeys_ = false;
    JSaveCore::Save("a", 1);
    // With key collecting off from the start the key list is never created, while the data record
    // is.
    EXPECT_EQ(JSaveCore::GetAllKeys(), nullptr);
    ASSERT_NE(JSaveCore::GetAllData(), nullptr);
    JSaveCore::isCollectAllKeys_ = true;
    JSaveCore::isCollectData_ = false;
    JSaveCore::Save("b", 1);
    // Turning the switch on again does not bring back "a", which was saved while it was off.
    EXPECT_EQ(*JSaveCore::GetAllKeys(), std::vector<std::string>{"b"});
    EXPECT_EQ(JSaveCore::GetAllData()->count("b"), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1) << "saving does not depend on the record";
}

TEST_F(JSaveCoreTest, DeleteAllEmptiesTheStoreAndTheKeysButKeepsTheData) {
    JSaveCore::Save("a", 1);
    JSaveCore::Save("b", "x");
    JSaveCore::DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_NE(JSaveCore::GetAllKeys(), nullptr);
    // The list is emptied but still exists, unlike the null seen before anything is recorded.
    EXPECT_TRUE(JSaveCore::GetAllKeys()->empty());
    EXPECT_EQ(JSaveCore::GetAllData()->size(), 2u);
    EXPECT_TRUE(log.Contains("Delete All Keys !!"));
}

TEST_F(JSaveCoreTest, ModifyDataSavesTheTextAsTheRecordedType) {
    // ModifyData takes the type from the record, so each key has to be loaded or saved once first.
    // A load that only returns its default is enough.
    JSaveCore::Load("lvl", 0);
    JSaveCore::Load("vol", 0.5f);
    JSaveCore::Load("mute", false);
    JSaveCore::Load("skin", "Default");
    JSaveCore::Save("rec", saved::LevelRecord{});
    struct Case {
        const char* key;
        const char* value;
        bool ok;
        // Looks at the store after the call, to confirm both the new value and that a refused text
        // left the old one.
        std::function<bool()> check;
    };
    // The rows run in order on one store and build on each other: the second sets lvl to -3, and
    // the refused texts further down expect to find that -3. An int has to use up the whole text
    // and fit its type, so 12.5 and 99999999999 fail. A bool takes the words true or false, not 1.
    const Case cases[] = {
        {"lvl", "12", true, [] { return PlayerPrefs::GetInt("lvl", 0) == 12; }},
        {"lvl", "-3", true, [] { return PlayerPrefs::GetInt("lvl", 0) == -3; }},
        {"vol", "0.25", true, [] { return PlayerPrefs::GetFloat("vol", 0) == 0.25f; }},
        {"mute", "True", true, [] { return PlayerPrefs::GetInt("mute", 5) == 1; }},
        {"mute", "false", true, [] { return PlayerPrefs::GetInt("mute", 5) == 0; }},
        {"skin", "Gold", true, [] { return PlayerPrefs::GetString("skin") == "Gold"; }},
        {"rec", R"({"mode":"Expert","level":3,"times":[]})", true,
         [] { return JSaveCore::Load("rec", saved::LevelRecord{}).level == 3; }},
        // Text that does not parse as the recorded type changes nothing.
        {"lvl", "twelve", false, [] { return PlayerPrefs::GetInt("lvl", 0) == -3; }},
        {"lvl", "12.5", false, [] { return PlayerPrefs::GetInt("lvl", 0) == -3; }},
        {"lvl", "99999999999", false, [] { return PlayerPrefs::GetInt("lvl", 0) == -3; }},
        {"lvl", "", false, [] { return PlayerPrefs::GetInt("lvl", 0) == -3; }},
        {"vol", "loud", false, [] { return PlayerPrefs::GetFloat("vol", 0) == 0.25f; }},
        {"mute", "1", false, [] { return PlayerPrefs::GetInt("mute", 5) == 0; }},
        {"never", "1", false, [] { return !PlayerPrefs::HasKey("never"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.value);
        EXPECT_EQ(JSaveCore::ModifyData(c.key, c.value), c.ok);
        EXPECT_TRUE(c.check());
    }
    // The log line names the key, the new text and the recorded type, in that order.
    EXPECT_TRUE(log.Contains("Modify Key !! lvl , 12 , int"));
    EXPECT_TRUE(log.Contains("Key not found !!"));
}

// The fixture has just cleared the record, so there is no type to go by. The call reports an
// unknown key and does not create it in the store.
TEST_F(JSaveCoreTest, ModifyDataBeforeAnyRecordFindsNothing) {
    EXPECT_FALSE(JSaveCore::ModifyData("Coin", "100"));
    EXPECT_TRUE(log.Contains("Key not found !!"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
}

}  // namespace
