#include "src/shell/GameSetup.h"

#include <iostream>
#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/common/GameResources.h"
#include "src/devtools/Grant.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelTranscript.h"
#include "src/devtools/ShowcaseComponents.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/LoadItemResources.h"
#include "src/levelplay/LevelplayComponents.h"
#include "src/levels/LevelsComponents.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/VersionControl.h"
#include "src/shell/SaveNotice.h"
#include "src/shell/SoundControl.h"
#include "src/ui/levelselect/LevelSelectComponents.h"
#include "src/ui/panels/PanelComponents.h"
#include "src/ui/screens/NumberDisplayComponents.h"
#include "src/ui/screens/ScreenComponents.h"

namespace {

/// The game's start scene: the level list.
constexpr const char* kStartScene = "Main";
/// What the command line asks of a run of `level` (or of its --level-file).
LevelRunOptions RunOptions(const Options& o, const std::string& level) {
    LevelRunOptions r;
    r.level = level;
    r.levelFile = o.levelFile;
    r.mode = o.mode;
    r.inputFile = o.inputFile;
    r.wrapCounts = o.wrapCounts;
    r.trace = o.trace;
    r.frames = o.frames;
    r.screenshot = o.screenshot;
    r.transcript = o.transcript;
    return r;
}

/// A plain start: the game, on the level list of the mode played last.
int StartGame(engine::Runtime& rt, const Options& o) {
    return LevelCommands::RunScene(rt, kStartScene, RunOptions(o, ""), std::cout, std::cerr);
}

/// The last flush of the run. A run that ends with values the file never got says so on
/// `err`, and a headless one fails; `status` otherwise.
int FinishSaving(engine::Runtime& rt, int status, std::ostream& err) {
    // The run is over: the last flush may wait for another copy's lock.
    engine::PreferenceStore& store = engine::PlayerPrefs::Current();
    store.Flush(engine::PreferenceStore::kExitLockWaitMs);
    const std::size_t unsaved = store.UnsavedCount();
    if (unsaved == 0) return status;
    err << "zorvik: " << unsaved << (unsaved == 1 ? " saved value was" : " saved values were")
        << " not written to " << store.Path().string() << ": " << store.UnsavedReason() << "\n";
    // In a window the player has seen the notice while playing; a script needs the status.
    return status == 0 && rt.options().headless ? 1 : status;
}

}  // namespace

void InstallGame(engine::Runtime& rt) {
    showcase::RegisterShowcaseComponents(rt.registry());
    RegisterLevelplayComponents(rt.registry());
    RegisterLevelsComponents(rt.registry());
    RegisterNumberDisplayComponents(rt.registry());
    RegisterPanelComponents(rt.registry());
    RegisterScreenComponents(rt.registry());
    RegisterLevelSelectComponents(rt.registry());
    rt.registry().Register<SoundControl>();
    GameResources::Use(&rt.resources());
    PrepareLevels::Instance().Load(&rt.resources());
    VersionControl::Instance().Load(&rt.resources());
    LoadItemResources::Instance().Load(&rt.resources());
    SaveLoadLevel::Instance().Reload();
    CurrencyManager::Instance().Reload();
}

void UninstallGame() {
    GameResources::Use(nullptr);
    PrepareLevels::Instance().Load(nullptr);
    VersionControl::Instance().Load(nullptr);
    LoadItemResources::Instance().Load(nullptr);
}

int RunGame(engine::Runtime& rt, const Options& o) {
    InstallGame(rt);
    if (!o.grant.empty() && !ApplyGrant(o.grant, CurrencyManager::Instance(), std::cerr)) return 2;
    rt.screen().SetSafeAreaInsets(o.safeArea.left, o.safeArea.top, o.safeArea.right,
                                  o.safeArea.bottom);
    engine::Connection transcript = ConnectLevelTranscript(rt.world());
    SaveNotice notice;
    rt.renderer().AddOverlay(&notice);
    int status = 0;
    if (o.validate)
        status = LevelCommands::Validate(rt, std::cout, std::cerr, o.levelFile);
    else if (o.describe)
        status = LevelCommands::Describe(rt, o.describeLevel, o.levelFile, std::cout, std::cerr);
    else if (!o.autoplay.empty())
        status = LevelCommands::Autoplay(
            rt, o.autoplay, std::cout, std::cerr,
            o.path == "straight" ? AutoplayPath::Straight : AutoplayPath::Hint, o.trace);
    else if (!o.level.empty() || !o.levelFile.empty())
        status = LevelCommands::RunLevel(rt, RunOptions(o, o.level), std::cout, std::cerr);
    else if (!o.scene.empty())
        status = LevelCommands::RunScene(rt, o.scene, RunOptions(o, ""), std::cout, std::cerr);
    else
        status = StartGame(rt, o);
    status = FinishSaving(rt, status, std::cerr);
    rt.renderer().RemoveOverlay(&notice);
    return status;
}
