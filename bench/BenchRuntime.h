#pragma once
// The game in a headless runtime on the shipped assets, logs quiet, for the benchmarks.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "src/common/JDebug.h"
#include "src/shell/GameSetup.h"

/// Null when the runtime cannot start. `dataDir` empty: the store lives in memory. Call
/// UninstallGame() after the runtime is gone.
inline std::unique_ptr<engine::Runtime> MakeBenchRuntime(const std::string& dataDir = "") {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetConsole(false);
    JDebug::SetDisableJDebug(true);
    engine::RuntimeOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.assetsRoot = ZORVIK_SOURCE_DIR "/assets";
    auto rt = std::make_unique<engine::Runtime>(o);
    std::string err;
    if (!rt->Init(err)) return nullptr;
    InstallGame(*rt);
    return rt;
}
