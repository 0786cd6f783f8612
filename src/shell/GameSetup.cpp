#include "src/shell/GameSetup.h"

#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/ShowcaseComponents.h"

namespace {

/// The scene a plain run opens.
constexpr const char* kStartScene = "Showcase";
/// Frames a headless run lasts when --frames is not given.
constexpr int kDefaultHeadlessFrames = 60;

int Finish(engine::Runtime& rt, const Options& o) {
    int status = 0;
    if (!o.screenshot.empty()) {
        std::string err;
        if (!rt.SaveScreenshot(o.screenshot, err)) {
            std::cerr << "zorvik: " << err << "\n";
            status = 1;
        }
    }
    engine::PlayerPrefs::Flush();
    return status;
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterShowcaseComponents(registry);
}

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
    return Finish(rt, o);
}

int RunGame(engine::Runtime& rt, const Options& o) {
    RegisterGameComponents(rt.registry());
    return RunScene(rt, o);
}
