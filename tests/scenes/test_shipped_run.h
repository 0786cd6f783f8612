// The game in a headless runtime on the shipped assets (or a copy of them), with a scratch data
// folder, for the tests that play real levels.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "src/shell/GameSetup.h"
#include "tests/support/TempDir.h"

class ShippedRun {
  public:
    /// `assets` empty: the shipped assets folder.
    explicit ShippedRun(const std::filesystem::path& assets = {}) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::RuntimeOptions o;
        o.headless = true;
        o.dataDir = (dir_ / "data").string();
        o.assetsRoot = assets.empty()
                           ? (std::filesystem::path(ZORVIK_SOURCE_DIR) / "assets").string()
                           : assets.string();
        rt = std::make_unique<engine::Runtime>(o);
        std::string err;
        EXPECT_TRUE(rt->Init(err)) << err;
        InstallGame(*rt);
    }
    ~ShippedRun() {
        rt.reset();
        UninstallGame();
    }
    /// The scratch folder; the store lives in its "data" folder.
    const std::filesystem::path& dir() const { return dir_.path(); }

  private:
    // First member: the folder outlives the runtime that writes into it.
    test_support::TempDir dir_;

  public:
    /// Reset it to close the store while the folder is still there.
    std::unique_ptr<engine::Runtime> rt;
};
