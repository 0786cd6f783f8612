/*
 * Builds one headless runtime over a temporary copy of the assets and keeps it for the whole
 * process in three globals, which the functions here share. StartGame must have run before
 * anything else is called, since the other functions dereference the runtime or build paths from
 * the copy's folder without checking. A target then typically writes its input as an asset, loads
 * it, plays some frames, and clears the world and restores the asset for the next input.
 */
#include "tests/fuzz/FuzzGame.h"

#include <stdlib.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "src/common/JDebug.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/LevelSession.h"
#include "src/shell/GameSetup.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

fs::path gShipped;
fs::path gAssets;
std::unique_ptr<engine::Runtime> gGame;

}  // namespace

void StartGame() {
    if (gGame) return;
    // SDL picks its drivers from the environment when it initialises, so these are set before
    // Init. The 1 replaces any value already there.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Thousands of inputs a second each log why they were refused: quiet unless asked.
    if (!getenv("ZORVIK_FUZZ_LOG")) {
        engine::Log::SetConsole(false);
        JDebug::SetConsoleLog(false);
    }
    gShipped = fs::path(ZORVIK_SOURCE_DIR) / "assets";
    // mkdtemp fills in the X's in place, so this has to be a writable array and not a literal.
    char dir[] = "/tmp/zorvik-fuzz-XXXXXX";
    gAssets = fs::path(mkdtemp(dir)) / "assets";
    fs::copy(gShipped, gAssets, fs::copy_options::recursive);
    engine::RuntimeOptions o;
    o.headless = true;
    o.assetsRoot = gAssets.string();
    gGame = std::make_unique<engine::Runtime>(o);
    std::string error;
    if (!gGame->Init(error)) {
        std::cerr << "fuzz: the game does not start: " << error << "\n";
        std::exit(1);
    }
    InstallGame(*gGame);
    // The copy goes when the run ends, however it ends; the folder is ours alone.
    static const struct Cleanup {
        // A function-local static built after the globals is destroyed before them, so gAssets
        // still holds its path here.
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(gAssets.parent_path(), ec);
        }
    } cleanup;
}

engine::Runtime& Game() {
    return *gGame;
}

const fs::path& Assets() {
    return gAssets;
}

void WriteAsset(const std::string& relPath, std::string_view text) {
    const fs::path p = gAssets / relPath;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Forget lets the next load read them.
    std::ofstream(p, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    gGame->resources().Forget(relPath);
}

void RestoreAsset(const std::string& relPath) {
    std::error_code ec;
    // A path with no shipped counterpart was made by WriteAsset, so restoring means removing it.
    if (fs::exists(gShipped / relPath, ec))
        fs::copy_file(gShipped / relPath, gAssets / relPath, fs::copy_options::overwrite_existing,
                      ec);
    else
        fs::remove(gAssets / relPath, ec);
    gGame->resources().Forget(relPath);
}

void ClearWorld() {
    engine::World& world = gGame->world();
    world.FlushDestroyed();
    for (const auto& o : world.objects())
        if (!o->parent() && !o->IsDestroyed()) world.Destroy(*o);
    world.FlushDestroyed();
}

void Play(int frames) {
    engine::World& world = gGame->world();
    std::optional<HintDriver> driver;
    if (auto path = LevelSession::HintPath(world); !path.empty())
        driver.emplace(path, 6.f, LevelSession::HintPauses(world));
    for (int i = 0; i < frames; ++i) {
        // The driver touches the input before the step, so the same frame sees it.
        if (driver) driver->Frame(world, gGame->input(), gGame->options().headlessDelta);
        gGame->StepHeadless();
    }
    // Headless frames are not drawn; draw the last one so the shapes are made too.
    gGame->renderer().Draw();
}

}  // namespace fuzz
