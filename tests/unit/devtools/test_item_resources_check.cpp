// --validate's check of the item catalogue and the icon prefabs it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/RenderComponents.h"
#include "src/devtools/ItemResourcesCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// The registry holds only what RegisterRenderComponents adds. The faults come back as strings of
// their own, so they outlive the resources, registry and loader, which end with this call.
std::vector<std::string> Check(const std::string& root) {
    engine::Resources resources(root);
    engine::ComponentRegistry registry;
    engine::RegisterRenderComponents(registry);
    engine::SceneLoader loader(resources, registry);
    return CheckItemResources(loader);
}

TEST(ItemResourcesCheckTest, TheShippedCatalogueAndIconsHaveNoFault) {
    test_support::LogCapture log;
    const auto faults = Check(ZORVIK_SOURCE_DIR "/assets");
    // front() is evaluated only when the expectation fails, that is, when the list has at least
    // one entry.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(ItemResourcesCheckTest, ACatalogueFaultAndAnIconThatDoesNotBuildAreBothReported) {
    test_support::LogCapture log;
    test_support::TempDir dir;
    std::filesystem::create_directories(dir / "resources");
    std::filesystem::create_directories(dir / "prefabs/icons");
    // Entry 0 names a prefab that exists but has an unknown shape, entry 1 one that has no file.
    // Each temporary ofstream closes at the end of its statement, so the text is on disk before
    // the check reads it.
    std::ofstream(dir / "resources/ItemResources.json") << R"({"Currencies": [
        {"ID": "c", "itemName": "Coins", "icon": "icons/coin", "currencyType": "Coin"},
        {"ID": "e", "itemName": "Eraser", "icon": "icons/gone", "currencyType": "Eraser"}]})";
    std::ofstream(dir / "prefabs/icons/coin.json")
        << R"({"name": "CoinIcon", "components": [{"type": "SpriteRenderer", "shape": "star"}]})";
    const auto faults = Check(dir.str());
    ASSERT_EQ(faults.size(), 2u);
    // Entries are counted from zero, and the catalogue's own fault comes ahead of the one from
    // building a prefab.
    EXPECT_NE(faults[0].find("entry 1: field 'icon': no prefab 'prefabs/icons/gone.json'"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("prefabs/icons/coin.json"), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("'shape'"), std::string::npos) << faults[1];
}

}  // namespace
