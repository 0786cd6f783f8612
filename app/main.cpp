// zorvik: play in a window, or run headless for checks, screenshots and scripted play.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StopSignals.h"
#include "src/economy/DescribeCurrencies.h"
#include "src/save/DumpPreferences.h"
#include "src/shell/CommandLine.h"
#include "src/shell/GameSetup.h"

namespace {

/// Where a player's save lives when no --data-dir is given.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "zorvik").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local/share/zorvik").string();
    return "zorvik-data";
}

int DumpPrefs(const Options& o) {
    auto dir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    auto file = std::filesystem::path(dir) / engine::PreferenceStore::kDefaultFileName;
    // A look at the save never changes it, whatever state it is in.
    std::string error;
    auto store = engine::PreferenceStore::OpenReadOnly(file, error);
    if (!store) {
        std::cerr << "zorvik: " << error << "\n";
        return 1;
    }
    const nlohmann::json dump = {{"entries", DumpPreferences(*store)},
                                 {"currencies", DescribeCurrencies(*store)}};
    std::cout << DumpText(dump) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that a stop asked for at any moment ends the run along its usual path.
    engine::StopSignals::Install();
    std::string error;
    auto parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "zorvik: " << error << "\n\n" << UsageText();
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "zorvik " << ZORVIK_VERSION << "\n";
        return 0;
    }
    if (o.prefsDump) return DumpPrefs(o);

    engine::RuntimeOptions ro;
    ro.headless = o.headless || o.validate || o.describe || !o.autoplay.empty();
    // Headless checks keep away from the player's own save unless told otherwise.
    ro.dataDir = !o.dataDir.empty() ? o.dataDir : (ro.headless ? "" : DefaultDataDir());
    ro.assetsRoot = engine::Resources::FindAssetsRoot(argv[0]);
    ro.width = o.width;
    ro.height = o.height;
    engine::Runtime runtime(ro);
    if (!runtime.Init(error)) {
        std::cerr << "zorvik: " << error << "\n";
        return 1;
    }
    const int status = RunGame(runtime, o);
    // The run ended early but in order (RunGame flushed the store); say so in the status.
    if (const int signal = engine::StopSignals::Received())
        return engine::StopSignals::ExitStatus(signal);
    return status;
}
