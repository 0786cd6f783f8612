// The notice that tells the player their progress is not being saved.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureStore.h"
#include "src/shell/SaveNotice.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

namespace {

// Checks in which states of the preference store the save notice draws something. PlayerPrefs is
// pointed at one store after another, and after each step the overlay is built into a fresh draw
// list whose triangles are counted. One file goes through a write held back by a lock, a Maintain
// that gets it saved, and a reopening with a raised user_version; a store in memory comes last.
// The destructor sets the shared PlayerPrefs back to no store.
class SaveNoticeTest : public ::testing::Test {
  protected:
    ~SaveNoticeTest() override { engine::PlayerPrefs::Use(nullptr); }

    // Whether the notice draws anything over a frame for the store in use.
    bool Shown() {
        engine::DrawList out;
        notice.BuildOverlay(out, textures, text, screen);
        return out.triangleCount() > 0;
    }

    prefs_test::TempDir dir;
    prefs_test::LogCapture log;
    std::filesystem::path file = dir / engine::PreferenceStore::kDefaultFileName;
    engine::TextureStore textures;
    engine::TextCache text{textures};
    engine::Screen screen;
    SaveNotice notice;
};

TEST_F(SaveNoticeTest, ShownWhileTheStoreCannotSaveAndGoneOnceItDoes) {
    auto store = engine::PreferenceStore::Open(file);
    engine::PlayerPrefs::Use(store.get());
    EXPECT_FALSE(Shown());
    {
        prefs_test::HeldLock other(file);
        store->SetInt("Coin", 1);
        EXPECT_TRUE(Shown()) << "a write held back by another copy's lock";
    }
    store->Maintain();
    EXPECT_FALSE(Shown());

    // Closed before the raw query, so that the next Open reads the user_version set here.
    store.reset();
    prefs_test::RawQuery(file, "PRAGMA user_version = 2");
    auto newer = engine::PreferenceStore::Open(file);
    engine::PlayerPrefs::Use(newer.get());
    EXPECT_TRUE(Shown()) << "a newer store: from the start, before anything is written";

    auto memory = engine::PreferenceStore::OpenInMemory();
    engine::PlayerPrefs::Use(memory.get());
    EXPECT_FALSE(Shown()) << "a store in memory by design has nothing to save";
}

}  // namespace
