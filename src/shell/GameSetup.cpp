#include "src/shell/GameSetup.h"

#include <iostream>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/common/GameResources.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelTranscript.h"
#include "src/devtools/ShowcaseComponents.h"
#include "src/economy/LoadItemResources.h"
#include "src/levelplay/LevelplayComponents.h"
#include "src/levels/LevelsComponents.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/VersionControl.h"

namespace {

/// The scene a plain run opens.
constexpr const char* kStartScene = "Showcase";
/// Frames a headless run lasts when --frames is not given.
constexpr int kDefaultHeadlessFrames = 60;

int RunScene(engine::Runtime& rt, const Options& o) {
    if (!o.inputFile.empty()) {
        std::string err;
        auto script = engine::InputScript::FromFile(o.inputFile, err);
        if (!script) {
            std::cerr << "zorvik: " << err << "\n";
            return 2;
        }
        rt.SetInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
    }
    const std::string scene = o.scene.empty() ? kStartScene : o.scene;
    if (!rt.world().scenes().LoadSceneNow(scene)) {
        std::cerr << "zorvik: the scene '" << scene << "' could not be loaded:\n";
        for (auto& e : rt.world().scenes().lastErrors()) std::cerr << "  " << e << "\n";
        return 1;
    }
    if (rt.options().headless) {
        int frames = o.frames > 0 ? o.frames : kDefaultHeadlessFrames;
        for (int i = 0; i < frames; ++i) rt.StepHeadless();
    } else {
        rt.RunWindowed(o.frames);
    }
    std::string err;
    if (o.screenshot.empty() || rt.SaveScreenshot(o.screenshot, err)) return 0;
    std::cerr << "zorvik: " << err << "\n";
    return 1;
}

}  // namespace

void InstallGame(engine::Runtime& rt) {
    showcase::RegisterShowcaseComponents(rt.registry());
    RegisterLevelplayComponents(rt.registry());
    RegisterLevelsComponents(rt.registry());
    GameResources::Use(&rt.resources());
    PrepareLevels::Instance().Load(&rt.resources());
    VersionControl::Instance().Load(&rt.resources());
    LoadItemResources::Instance().Load(&rt.resources());
    SaveLoadLevel::Instance().Reload();
}

void UninstallGame() {
    GameResources::Use(nullptr);
    PrepareLevels::Instance().Load(nullptr);
    VersionControl::Instance().Load(nullptr);
    LoadItemResources::Instance().Load(nullptr);
}

int RunGame(engine::Runtime& rt, const Options& o) {
    InstallGame(rt);
    engine::Connection transcript = ConnectLevelTranscript(rt.world());
    int status = 0;
    if (o.validate)
        status = LevelCommands::Validate(rt, std::cout, std::cerr);
    else if (!o.describe.empty())
        status = LevelCommands::Describe(rt, o.describe, std::cout, std::cerr);
    else if (!o.autoplay.empty())
        status = LevelCommands::Autoplay(rt, o.autoplay, std::cout, std::cerr);
    else if (!o.level.empty() || !o.levelFile.empty())
        status = LevelCommands::RunLevel(
            rt, {o.level, o.levelFile, o.inputFile, o.wrapCounts, o.frames, o.screenshot},
            std::cout, std::cerr);
    else
        status = RunScene(rt, o);
    engine::PlayerPrefs::Flush();
    return status;
}
