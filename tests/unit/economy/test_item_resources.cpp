// The item catalogue: the shipped file gives every currency a name and an icon that builds
// from its prefab and fits the unit square; a damaged file loses only its bad entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "src/economy/CurrencyTypeNames.h"
#include "src/economy/LoadItemResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A bounding box that starts inside out, so the first point sets all four sides. With no point
// added, its width is hugely negative and fails the minimum size test below.
struct Extent {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void Add(engine::Vec2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
};

/// The corners of every sprite of the tree under `o`, in the root's space.
void AddSprites(const engine::Object& o, Extent& extent, int& sprites,
                std::vector<std::string>& others) {
    for (const auto& c : o.components()) {
        auto* r = dynamic_cast<engine::SpriteRenderer*>(c.get());
        // Anything that is not a sprite is noted by type name, so the caller can say what an icon
        // carries that it should not.
        if (!r) {
            others.push_back(c->TypeName());
            continue;
        }
        ++sprites;
        // A polygon is measured by its own points. Other shapes are measured by the box of their
        // size around the centre, which for a round shape is somewhat larger than what is drawn,
        // so the fit is judged on the strict side.
        std::vector<engine::Vec2> corners = r->sprite.points;
        if (r->sprite.shape != engine::SpriteShape::Polygon) {
            const engine::Vec2 h{r->sprite.size.x / 2, r->sprite.size.y / 2};
            corners = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        }
        // Taking the corners through the object's transform makes its position, rotation and scale
        // count.
        for (engine::Vec2 p : corners) extent.Add(o.TransformPoint(p));
    }
    // The same extent, counter and list are handed down, so the whole tree adds up into one
    // result.
    for (const engine::Object* child : o.children()) AddSprites(*child, extent, sprites, others);
}

TEST(ItemResourcesTest, EveryCurrencyHasANameAndAnIconThatFitsTheUnitSquare) {
    test_support::LogCapture log;
    engine::Resources resources(ZORVIK_SOURCE_DIR "/assets");
    LoadItemResources catalogue(&resources);
    EXPECT_TRUE(catalogue.Faults().empty()) << catalogue.Faults().front();

    engine::ComponentRegistry registry;
    engine::RegisterRenderComponents(registry);
    engine::SceneLoader loader(resources, registry);
    // The list is written out, so a new currency is checked only once it is added here. HandSkin
    // belongs in it although it has no balance: it still needs a name and an icon.
    for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Eraser, CurrencyType::SlowTime,
                              CurrencyType::AutoMove, CurrencyType::HandSkin}) {
        const std::string name = CurrencyTypeName(type);
        const DataCurrency* item = catalogue.GetCurrencyItem(type);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->ID.empty()) << name;
        EXPECT_FALSE(item->itemName.empty()) << name;

        // A fresh world for each icon, so nothing from the previous one is still there.
        engine::World world;
        std::vector<std::string> errors;
        engine::Object* icon =
            loader.Instantiate(world, "prefabs/" + item->icon + ".json", nullptr, errors);
        ASSERT_NE(icon, nullptr) << name << ": " << (errors.empty() ? "" : errors.front());
        Extent extent;
        int sprites = 0;
        std::vector<std::string> others;
        AddSprites(*icon, extent, sprites, others);
        EXPECT_GE(sprites, 3) << name;
        EXPECT_TRUE(others.empty()) << name << " carries a " << others.front();
        // Inside the unit square and filling most of it, so every icon reads at one size.
        EXPECT_GE(extent.minX, -0.5f) << name;
        EXPECT_GE(extent.minY, -0.5f) << name;
        EXPECT_LE(extent.maxX, 0.5f) << name;
        EXPECT_LE(extent.maxY, 0.5f) << name;
        // Only the longer side must reach 0.8, so a tall, narrow icon passes.
        EXPECT_GE(std::max(extent.maxX - extent.minX, extent.maxY - extent.minY), 0.8f) << name;
    }
    // A type with no entry gives null rather than some default item, so callers have to test the
    // pointer.
    EXPECT_EQ(catalogue.GetCurrencyItem(static_cast<CurrencyType>(9)), nullptr);
}

// Writes each catalogue text to a directory of its own and compares the entries kept and the first
// fault. A file that cannot be read as a list loses everything, while a bad entry costs only
// itself.
TEST(ItemResourcesTest, FaultsAreNamedAndOnlyTheBadEntriesAreLost) {
    struct Case {
        const char* what;
        std::string file;              ///< resources/ItemResources.json; "" = no file
        std::vector<std::string> ids;  ///< entries kept
        const char* fault;             ///< part of the first fault ("" = none)
    };
    // A valid entry that must survive in each row with a damaged neighbour. It is also used twice
    // in one list to make the duplicate.
    const std::string good =
        R"({"ID": "c", "itemName": "Coins", "icon": "icons/coin", "currencyType": "Coin"})";
    const std::string goodFile = R"({"Currencies": [)" + good + "]}";
    // Left open after the comma: a row adds its bad entry and closes with "]}". The good entry is
    // number 0, so faults speak of "entry 1".
    const std::string prefix = R"({"Currencies": [)" + good + ", ";
    const std::vector<Case> cases = {
        {"good", goodFile, {"c"}, ""},
        {"no file", "", {}, "ItemResources.json"},
        {"broken JSON", "{\"Currencies\": [", {}, "ItemResources.json"},
        {"no list", R"({"Currency": []})", {}, "field 'Currencies'"},
        {"unknown type",
         (prefix + R"({"ID": "x", "itemName": "X", "currencyType": "Gem"}]})"),
         {"c"},
         "entry 1: field 'currencyType': expected one of Coin"},
        {"missing type",
         (prefix + R"({"ID": "x", "itemName": "X"}]})"),
         {"c"},
         "entry 1: field 'currencyType': missing"},
        {"wrong kind",
         (prefix + R"({"ID": 5, "itemName": "X", "currencyType": 1}]})"),
         {"c"},
         "entry 1: field 'ID'"},
        {"unknown field",
         (prefix + R"({"ID": "x", "itemName": "X", "currencyType": 1, "price": 3}]})"),
         {"c"},
         "entry 1: field 'price': unknown field"},
        {"not an object", (prefix + "7]}"), {"c"}, "entry 1: expected an object"},
        {"same ID and name", (prefix + good + "]}"), {"c"}, "same ID and itemName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::LogCapture log;
        test_support::TempDir dir;
        std::filesystem::create_directories(dir / "resources");
        std::filesystem::create_directories(dir / "prefabs/icons");
        // The good entry names this icon; without the file it would raise a fault of its own, and
        // the first fault checked below would be the wrong one. A prefab without components is
        // enough, as loading the catalogue does not complain about it.
        std::ofstream(dir / "prefabs/icons/coin.json") << R"({"name": "CoinIcon"})";
        // An empty text means the file is not created at all, which is a different case from an
        // empty file.
        if (!c.file.empty()) std::ofstream(dir / "resources/ItemResources.json") << c.file;
        engine::Resources resources(dir.str());
        LoadItemResources catalogue(&resources);
        std::vector<std::string> ids;
        for (const DataCurrency& item : catalogue.Currencies()) ids.push_back(item.ID);
        EXPECT_EQ(ids, c.ids);
        // An empty `fault` asks for no faults at all. Otherwise only the first is compared, so a
        // row may raise more than the one it names.
        if (*c.fault == '\0') {
            EXPECT_TRUE(catalogue.Faults().empty());
        } else {
            ASSERT_FALSE(catalogue.Faults().empty());
            EXPECT_NE(catalogue.Faults().front().find(c.fault), std::string::npos)
                << catalogue.Faults().front();
            // Faults are both kept in the list and written to the log, so a caller that never asks
            // for Faults() still leaves a trace.
            EXPECT_TRUE(log.Contains(c.fault));
        }
    }
}

// The first entry names a prefab that is not there: its icon is cleared, so nothing later tries to
// load it, and the rest of the entry is kept. The second has no icon field, which is no fault, so
// the list holds exactly one.
TEST(ItemResourcesTest, AnIconWithoutItsPrefabIsDroppedButTheEntryStays) {
    test_support::LogCapture log;
    test_support::TempDir dir;
    std::filesystem::create_directories(dir / "resources");
    std::ofstream(dir / "resources/ItemResources.json")
        << R"({"Currencies": [{"ID": "e", "itemName": "Eraser", "icon": "icons/none",
                               "currencyType": "Eraser"},
                              {"ID": "e2", "itemName": "Spare", "currencyType": "Eraser"}]})";
    engine::Resources resources(dir.str());
    LoadItemResources catalogue(&resources);
    const DataCurrency* eraser = catalogue.GetCurrencyItem(CurrencyType::Eraser);
    ASSERT_NE(eraser, nullptr);
    EXPECT_EQ(eraser->ID, "e") << "the first entry of a type is the one used";
    EXPECT_EQ(eraser->icon, "");
    ASSERT_EQ(catalogue.Faults().size(), 1u);
    EXPECT_NE(catalogue.Faults().front().find("field 'icon': no prefab 'prefabs/icons/none.json'"),
              std::string::npos);
    // A type the file leaves out gives null even though the catalogue itself has loaded.
    EXPECT_EQ(catalogue.GetCurrencyItem(CurrencyType::Coin), nullptr);

    // Equality looks at ID and itemName only, as the catalogue's duplicate check does.
    DataCurrency a{{{"id", "name"}, "icons/a"}, CurrencyType::Coin};
    // Differs from the first in icon and type, yet must be equal to it. Equal items must also hash
    // alike, or a hash container would keep both; a field added to the comparison has to be added
    // to the hash too.
    DataCurrency b{{{"id", "name"}, "icons/b"}, CurrencyType::AutoMove};
    // Shares the ID, icon and type with the first; the other itemName alone makes it a different
    // item.
    DataCurrency c{{{"id", "other"}, "icons/a"}, CurrencyType::Coin};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<DataCurrency>{}(a), std::hash<DataCurrency>{}(b));
    EXPECT_NE(a, c);
}

}  // namespace
