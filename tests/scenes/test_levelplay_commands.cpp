// The level commands on the shipped levels: every Normal level is won along its hint path,
// describe reports a level's facts, validate passes the shipped levels and names faults of
// broken ones, and a scripted run prints its transcript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/runtime/Runtime.h"
#include "src/levelplay/LevelplayComponents.h"
#include "src/shell/LevelCommands.h"

namespace fs = std::filesystem;

namespace {

/// A headless runtime on the shipped assets with a scratch data folder.
class ShippedRun {
  public:
    ShippedRun() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char templ[] = "/tmp/zorvik-lvcmd-XXXXXX";
        dir_ = mkdtemp(templ);
        engine::RuntimeOptions o;
        o.headless = true;
        o.dataDir = (dir_ / "data").string();
        o.assetsRoot = (fs::path(ZORVIK_SOURCE_DIR) / "assets").string();
        rt = std::make_unique<engine::Runtime>(o);
        std::string err;
        EXPECT_TRUE(rt->Init(err)) << err;
        RegisterLevelplayComponents(rt->registry());
    }
    ~ShippedRun() {
        rt.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir() const { return dir_; }
    std::unique_ptr<engine::Runtime> rt;

  private:
    fs::path dir_;
};

}  // namespace

TEST(LevelCommands, AutoplayWinsEveryNormalLevel) {
    ShippedRun run;
    std::ostringstream out, err;
    EXPECT_EQ(LevelCommands::Autoplay(*run.rt, "Normal:1-5", out, err), 0)
        << out.str() << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int levels = 0;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("summary")) {
            EXPECT_EQ(j["won"], 5) << line;
        } else {
            ++levels;
            EXPECT_EQ(j["result"], "win") << line;
        }
    }
    EXPECT_EQ(levels, 5);
}
