#include "src/devtools/LevelCommands.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/core/Faults.h"
#include "engine/core/JsonFields.h"
#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIValidator.h"
#include "src/common/GameEvents.h"
#include "src/common/ports/IGameScreen.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/ItemResourcesCheck.h"
#include "src/devtools/LevelCatalogueCheck.h"
#include "src/devtools/LevelFileReload.h"
#include "src/devtools/LevelSession.h"
#include "src/devtools/LevelValidator.h"
#include "src/devtools/StepTrace.h"
#include "src/devtools/StraightDriver.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GameMode.h"
#include "src/levels/GamePlayManager.h"
#include "src/levels/PersistentObjects.h"

using nlohmann::json;

namespace {

/// Finger speed along hint paths, world units per second.
constexpr float kAutoplaySpeed = 6.f;
/// Game seconds a run may go on after its script (or the lift) without a result.
constexpr double kSettleTime = 8.0;

double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

json Pos(engine::Vec2 p) {
    return json::array({Round3(p.x), Round3(p.y)});
}

/// Emits the rope's wrap-point count after every physics step.
class WrapCountTracer : public engine::System {
  public:
    void FixedStep(float) override {
        GameEvents::Emit("wrap", {{"count", LevelSession::WrapCount()}});
    }
};

/// Routes game events to `out` as JSON lines stamped with the game time, for its lifetime.
/// `live`: each line is flushed at once, for whoever watches a window's run as it plays.
class TranscriptSink {
  public:
    TranscriptSink(engine::World& world, std::ostream& out, bool live)
        : listening_(GameEvents::Listen([&world, &out, live](const json& e) {
              json line = {{"t", Round3(world.time.time())}};
              line.update(e);
              out << engine::DumpJson(line) << "\n";
              if (live) out.flush();
          })) {}

  private:
    engine::Connection listening_;
};

/// A level file whose scene brings no main canvas (it has no GamePlayManager) has no result
/// box to go on from: a little while after its result it starts again by itself.
class RestartWithoutScreens : public engine::System {
  public:
    explicit RestartWithoutScreens(engine::World& world) : world_(world) {}
    void Frame() override {
        if (!LevelSession::Settled(world_) || PersistentObjects::HasScreen(world_)) {
            settledAt_ = -1.0;
            return;
        }
        if (settledAt_ < 0.0) settledAt_ = world_.time.time();
        if (world_.time.time() - settledAt_ < kDelay) return;
        settledAt_ = -1.0;
        if (GamePlayManager::Instance) {
            GamePlayManager::Instance->ResetSceneGame();
        } else {
            if (RopeManager::Instance) RopeManager::Instance->ResetRope();
            LevelSession::Controller(world_)->Init();
            if (J_TestPointer::Instance) J_TestPointer::Instance->ResetBubble();
        }
    }
    static constexpr double kDelay = 1.5;

  private:
    engine::World& world_;
    double settledAt_ = -1.0;
};

std::string ResultOf(engine::World& world) {
    LevelController* c = LevelSession::Controller(world);
    if (!c || !c->IsLevelEnded()) return "none";
    return c->IsLevelWon() ? "win" : "lose";
}

bool OpenFromOptions(engine::Runtime& rt, const std::string& level, const std::string& file,
                     std::ostream& err, std::optional<GameMode> mode = std::nullopt) {
    std::string scene, error;
    if (file.empty() && !LevelSession::SceneNameOf(level, scene, error)) {
        err << "zorvik: " << error << "\n";
        return false;
    }
    if (!LevelSession::Open(rt, scene, file, error, mode)) {
        err << "zorvik: " << error << "\n";
        return false;
    }
    return true;
}

/// A level as asked for ("MODE:N") and its scene.
struct LevelToPlay {
    std::string spec;
    std::string scene;
};

/// Levels of `mode` that exist, from `first` to `last` (0 = as far as they go); with a `last`,
/// `missing` tells the first level of the range that does not exist.
std::vector<LevelToPlay> LevelSpecs(engine::Runtime& rt, const std::string& mode, int first,
                                    int last, std::string& missing) {
    std::vector<LevelToPlay> out;
    for (int n = first; last == 0 || n <= last; ++n) {
        std::string scene, error;
        const std::string spec = mode + ":" + std::to_string(n);
        if (!LevelSession::SceneNameOf(spec, scene, error)) {
            if (last != 0) missing = error;
            break;
        }
        if (last == 0 && !rt.world().scenes().SceneExists(scene)) break;
        out.push_back({spec, scene});
        if (n == last) break;  // `last` may be the largest int
    }
    return out;
}

/// A whole number from 1, all of `text`.
bool ParseLevelNumber(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1;
}

/// The first two Normal levels teach the drag itself: a straight drag may win them.
bool StraightWinAllowed(const std::string& level) {
    std::string scene, error, first, second;
    return LevelSession::SceneNameOf(level, scene, error) &&
           LevelSession::SceneNameOf("Normal:1", first, error) &&
           LevelSession::SceneNameOf("Normal:2", second, error) &&
           (scene == first || scene == second);
}

/// A finger dragging straight from the hand to each loot of the open level, or null without
/// a hand.
std::unique_ptr<FingerDriver> StraightFinger(engine::World& world) {
    LevelController* lc = LevelSession::Controller(world);
    if (!HandControl::Instance || !lc) return nullptr;
    std::vector<engine::Object*> goals;
    for (TriggerBase* g : lc->GetAllGoal())
        if (g && !g->destroyed()) goals.push_back(&g->gameObject());
    return std::make_unique<StraightDriver>(HandControl::Instance->gameObject().position2D(),
                                            std::move(goals), kAutoplaySpeed);
}

/// 1 (saying why on `err`) when a tap of the run's script could not land, else 0.
int ScriptStatus(engine::Runtime& rt, std::ostream& err) {
    engine::InputScript* script = rt.inputScript();
    if (!script || !script->failed()) return 0;
    err << "zorvik: " << script->error() << "\n";
    return 1;
}

/// The UI files (screens and panels) below the assets' "ui/" folder, as paths below the root,
/// sorted.
std::vector<std::string> UIFiles(const engine::Resources& resources) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = fs::path(resources.root()) / "ui";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(fs::relative(it->path(), resources.root(), ec).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

/// Writes the last frame to `png` when asked for; the exit status.
int WriteScreenshot(engine::Runtime& rt, const std::string& png, std::ostream& err) {
    std::string error;
    if (png.empty() || rt.SaveScreenshot(png, error)) return 0;
    err << "zorvik: " << error << "\n";
    return 1;
}

/// Builds one scene file apart from the game and checks it: it must build, each of its
/// components states its own invariants, and one that carries a level controller (directly or
/// from a prefab) is a level and gets the level checks too. Prints each fault and adds it to
/// `faults`; 1 when it is a level; `built` (when given) tells whether it built at all.
int ValidateScene(engine::Runtime& rt, const json& doc, const std::string& rel, std::ostream& out,
                  int& faults, bool* built = nullptr) {
    engine::World scratch;
    scratch.layers() = rt.world().layers();
    engine::LoadResult r = rt.loader().Build(scratch, doc, rel, /*activate=*/false);
    const bool isLevel = r.ok() && LevelSession::Controller(scratch) != nullptr;
    if (built) *built = r.ok();
    engine::Faults checked(rel);
    if (isLevel) LevelValidator::Check(scratch, checked);
    if (r.ok()) checked.Collect(scratch);
    const std::vector<std::string> found = r.ok() ? checked.Lines() : r.errors;
    for (auto& f : found) out << f << "\n";
    faults += static_cast<int>(found.size());
    return isLevel ? 1 : 0;
}

}  // namespace

namespace LevelCommands {

int RunLevel(engine::Runtime& rt, const LevelRunOptions& o, std::ostream& out, std::ostream& err) {
    std::unique_ptr<engine::InputScript> script;
    if (!o.inputFile.empty()) {
        std::string error;
        auto s = engine::InputScript::FromFile(o.inputFile, error);
        if (!s) {
            err << "zorvik: " << error << "\n";
            return 1;
        }
        script = std::make_unique<engine::InputScript>(std::move(*s));
    }
    std::optional<GameMode> mode;
    if (!o.mode.empty() && !(mode = ParseGameMode(o.mode))) {
        err << "zorvik: --mode '" << o.mode << "': expected Normal, Hard, Expert or LargeMap\n";
        return 2;
    }
    engine::World& world = rt.world();
    // A level being written is checked before it is played: its faults first, on `err`.
    if (!o.levelFile.empty()) {
        std::ostringstream faults;
        if (Validate(rt, faults, faults, o.levelFile) != 0)
            err << "zorvik: " << o.levelFile << " has faults:\n" << faults.str();
    }
    // Headless runs tell the scene being opened too, as the first line.
    std::optional<TranscriptSink> sink;
    if (rt.options().headless || o.transcript) sink.emplace(world, out, !rt.options().headless);
    if (!OpenFromOptions(rt, o.level, o.levelFile, err, mode)) return 1;
    if (!rt.options().headless) {
        if (script) rt.SetInputScript(std::move(script));
        std::optional<RestartWithoutScreens> restart;
        std::optional<LevelFileReload> reload;
        if (!o.levelFile.empty()) {
            restart.emplace(world);
            world.AddSystem(&*restart);
            reload.emplace(rt, o.levelFile, mode);
        }
        const int rc = rt.RunWindowed(o.frames);
        reload.reset();
        if (restart) world.RemoveSystem(&*restart);
        if (rc != 0) return rc;
        if (const int failed = ScriptStatus(rt, err)) return failed;
        return WriteScreenshot(rt, o.screenshot, err);
    }

    WrapCountTracer tracer;
    if (o.wrapCounts) world.AddSystem(&tracer);
    StepTrace trace;
    if (o.trace) world.AddSystem(&trace);
    const double endTime = script ? script->endTime() : 0.0;
    const bool scripted = script != nullptr;
    if (script) rt.SetInputScript(std::move(script));
    const double start = world.time.time();
    for (int frame = 0; !rt.quitRequested(); ++frame) {
        if (o.frames > 0 && frame >= o.frames) break;
        const double t = world.time.time() - start;
        if (o.frames == 0) {
            const bool scriptDone = !scripted || rt.inputScript()->done();
            if (!scripted && frame >= 1) break;
            if (scriptDone && LevelSession::Settled(world)) break;
            if (scriptDone && t > endTime + kSettleTime) break;
        }
        rt.StepHeadless();
    }
    if (o.wrapCounts) world.RemoveSystem(&tracer);
    if (o.trace) world.RemoveSystem(&trace);
    GameEvents::Emit("end", {{"result", ResultOf(world)}});
    if (const int failed = ScriptStatus(rt, err)) return failed;
    return WriteScreenshot(rt, o.screenshot, err);
}

int RunScene(engine::Runtime& rt, const std::string& scene, const LevelRunOptions& o,
             std::ostream& out, std::ostream& err) {
    std::unique_ptr<engine::InputScript> script;
    if (!o.inputFile.empty()) {
        std::string error;
        auto s = engine::InputScript::FromFile(o.inputFile, error);
        if (!s) {
            err << "zorvik: " << error << "\n";
            return 2;
        }
        script = std::make_unique<engine::InputScript>(std::move(*s));
    }
    engine::World& world = rt.world();
    std::optional<TranscriptSink> sink;
    if (rt.options().headless || o.transcript) sink.emplace(world, out, !rt.options().headless);
    if (!world.scenes().LoadSceneNow(scene)) {
        err << "zorvik: the scene '" << scene << "' could not be loaded:\n";
        for (auto& e : world.scenes().lastErrors()) err << "  " << e << "\n";
        return 1;
    }
    const double endTime = script ? script->endTime() : 0.0;
    const bool scripted = script != nullptr;
    if (script) rt.SetInputScript(std::move(script));
    if (!rt.options().headless) {
        if (const int rc = rt.RunWindowed(o.frames); rc != 0) return rc;
    } else {
        const double start = world.time.time();
        for (int frame = 0; !rt.quitRequested(); ++frame) {
            if (o.frames > 0 ? frame >= o.frames : !scripted && frame >= kDefaultSceneFrames) break;
            if (o.frames == 0 && scripted && rt.inputScript()->done() &&
                world.time.time() - start > endTime + kSceneSettleSeconds)
                break;
            rt.StepHeadless();
        }
    }
    if (const int failed = ScriptStatus(rt, err)) return failed;
    return WriteScreenshot(rt, o.screenshot, err);
}

int Autoplay(engine::Runtime& rt, const std::string& spec, std::ostream& out, std::ostream& err,
             AutoplayPath how, bool trace) {
    std::string mode = spec;
    int first = 1, last = 0;
    if (auto colon = spec.find(':'); colon != std::string::npos) {
        mode = spec.substr(0, colon);
        const std::string range = spec.substr(colon + 1);
        const auto dash = range.find('-');
        bool ok = ParseLevelNumber(range.substr(0, dash), first);
        last = first;
        if (ok && dash != std::string::npos) ok = ParseLevelNumber(range.substr(dash + 1), last);
        if (!ok || last < first) {
            err << "zorvik: autoplay '" << spec
                << "': expected MODE or MODE:A-B with 1 <= A <= B\n";
            return 2;
        }
    }
    std::string probe, error;
    if (!LevelSession::SceneNameOf(mode + ":1", probe, error)) {
        err << "zorvik: " << error << "\n";
        return 2;
    }
    std::string missing;
    const auto specs = LevelSpecs(rt, mode, first, last, missing);
    if (!missing.empty()) {
        // Asked for levels that are not there: playing fewer would read as a pass.
        err << "zorvik: autoplay '" << spec << "': " << missing << "\n";
        return 1;
    }
    engine::World& world = rt.world();
    TranscriptSink sink(world, out, false);
    StepTrace tracer;
    if (trace) world.AddSystem(&tracer);
    int won = 0;
    std::vector<std::string> notPuzzles;  // won by a straight drag, and not allowed to be
    const auto wallStart = std::chrono::steady_clock::now();
    double simulated = 0.0;
    for (const auto& [level, scene] : specs) {
        if (rt.quitRequested()) break;
        json line = {{"level", level}, {"scene", scene}};
        if (!LevelSession::Open(rt, scene, "", error)) {
            line["result"] = "error";
            line["error"] = error;
            out << engine::DumpJson(line) << "\n";
            continue;
        }
        // The level's start may have opened a pop-up over it (the invitation to a mode just
        // unlocked) that waits for a player's tap: autoplay plays the level, not the HUD.
        world.ports().Get<IGameScreen>().ResetPanel();
        std::unique_ptr<FingerDriver> driver;
        if (how == AutoplayPath::Straight) {
            line["path"] = "straight";
            driver = StraightFinger(world);
        } else if (auto path = LevelSession::HintPath(world); !path.empty()) {
            driver = std::make_unique<HintDriver>(std::move(path), kAutoplaySpeed,
                                                  LevelSession::HintPauses(world));
        }
        if (!driver) {
            line["result"] = "error";
            line["error"] = how == AutoplayPath::Straight ? "no hand" : "no hint path";
            out << engine::DumpJson(line) << "\n";
            continue;
        }
        const double start = world.time.time();
        double liftedAt = -1.0;
        const float dt = rt.options().headlessDelta;
        while (!LevelSession::Settled(world) && !rt.quitRequested()) {
            const double t = world.time.time() - start;
            if (liftedAt < 0.0 && driver->lifted()) liftedAt = t;
            if (liftedAt >= 0.0 && t - liftedAt > kSettleTime) break;
            if (t > 120.0) break;
            driver->Frame(world, rt.input(), dt);
            rt.StepHeadless();
        }
        const double took = world.time.time() - start;
        simulated += took;
        const std::string result = ResultOf(world);
        if (result == "win") {
            ++won;
            if (how == AutoplayPath::Straight && !StraightWinAllowed(level))
                notPuzzles.push_back(level);
        }
        line["result"] = result;
        line["time"] = Round3(took);
        out << engine::DumpJson(line) << "\n";
    }
    if (trace) world.RemoveSystem(&tracer);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    json summary = {{"summary", true},
                    {"levels", specs.size()},
                    {"won", won},
                    {"simulatedSeconds", Round3(simulated)},
                    {"speed", wall > 0 ? std::round(simulated / wall) : 0.0}};
    if (how == AutoplayPath::Straight) {
        summary["path"] = "straight";
        summary["wonStraight"] = notPuzzles;
        out << engine::DumpJson(summary) << "\n";
        return !specs.empty() && notPuzzles.empty() ? 0 : 1;
    }
    out << engine::DumpJson(summary) << "\n";
    return !specs.empty() && won == static_cast<int>(specs.size()) ? 0 : 1;
}

int Describe(engine::Runtime& rt, const std::string& spec, const std::string& file,
             std::ostream& out, std::ostream& err) {
    if (!OpenFromOptions(rt, spec, file, err)) return 1;
    engine::World& world = rt.world();
    LevelController* lc = LevelSession::Controller(world);
    json d = {{"scene", world.scenes().activeScene()}};
    if (file.empty()) {
        d["level"] = spec;
    } else {
        d["file"] = file;
        d["mode"] = GameModeName(LevelSession::ModeOfLevelFile(world.scenes().activeScene()));
    }
    if (RopeManager* rope = RopeManager::Instance; rope && rope->startPoint)
        d["shoulder"] = Pos(rope->startPoint->position2D());
    if (HandControl::Instance)
        d["handStart"] = Pos(HandControl::Instance->gameObject().position2D());
    // A trigger's facts are its authored fields, written by their declarations; which of them
    // a kind of trigger shows is the only choice made here.
    json goals = json::array(), obstacles = json::array(), subGoals = json::array();
    for (TriggerBase* t : lc->triggers) {
        if (!t || t->destroyed()) continue;
        json fields = engine::FieldsOf(*t);
        json e = {{"name", t->gameObject().name()},
                  {"position", Pos(t->gameObject().position2D())},
                  {"addOn", fields["addOn"]}};
        switch (t->myTrigger) {
            case triggered::Win:
                e["canGrab"] = fields["canGrab"];
                goals.push_back(e);
                break;
            case triggered::Lose:
                e["tag"] = t->gameObject().tag;
                obstacles.push_back(e);
                break;
            case triggered::SubGoal:
                subGoals.push_back(e);
                break;
        }
    }
    d["goals"] = goals;
    d["subGoals"] = subGoals;
    d["obstacles"] = obstacles;
    json level = engine::FieldsOf(*lc);
    d["checklist"] = level["isGoals"].size();
    d["winPictures"] = level["wins"].size();
    d["losePictures"] = level["lose"].size();
    json hint = json::array();
    for (auto p : LevelSession::HintPath(world)) hint.push_back(Pos(p));
    d["hint"] = hint;
    json pauses = json::array();
    for (float seconds : LevelSession::HintPauses(world)) pauses.push_back(Round3(seconds));
    d["hintPauses"] = pauses;
    if (engine::Camera* cam = engine::Camera::main(world))
        d["cameraSize"] = Round3(engine::FieldsOf(*cam)["orthographicSize"].get<double>());
    out << engine::DumpJson(d, 2) << "\n";
    return 0;
}

int Validate(engine::Runtime& rt, std::ostream& out, std::ostream& err, const std::string& file) {
    if (!file.empty()) {
        int faults = 0;
        std::string error;
        auto doc = engine::Resources::ReadJsonFile(file, error);
        if (!doc) {
            out << error << "\n";
            ++faults;
        }
        bool built = false;
        const int levels = doc ? ValidateScene(rt, *doc, file, out, faults, &built) : 0;
        // A file that did not build has said why; whether it is a level is not known.
        if (built && levels == 0) {
            out << file << ": the scene has no LevelController: it is not a level\n";
            ++faults;
        }
        out << engine::DumpJson(json({{"summary", true}, {"file", file}, {"faults", faults}}))
            << "\n";
        return faults == 0 ? 0 : 1;
    }
    int faults = 0, levels = 0, scenes = 0;
    auto fault = [&](const std::string& line) {
        out << line << "\n";
        ++faults;
    };
    const auto sceneFiles = rt.resources().SceneFiles();
    for (const auto& [name, files] : sceneFiles) {
        // Scenes are loaded by name: two files with one name would leave it to chance.
        for (std::size_t i = 1; i < files.size(); ++i)
            fault(files[i] + ": the scene name '" + name + "' is also " + files.front() +
                  "'s; a scene is loaded by its name, so each name must be one file's");
        for (const std::string& rel : files) {
            ++scenes;
            std::string error;
            auto doc = rt.resources().LoadJson(rel, error);
            if (!doc) {
                fault(error);
                continue;
            }
            if (auto n = doc->find("name"); doc->is_object() && n != doc->end() && n->is_string() &&
                                            n->get<std::string>() != name)
                fault(rel + ": field 'name': '" + n->get<std::string>() +
                      "' is not the file's name ('" + name + "', the name it is loaded by)");
            levels += ValidateScene(rt, *doc, rel, out, faults);
        }
    }
    const CatalogueReport catalogue = CheckLevelCatalogue(rt.resources());
    for (auto& f : catalogue.faults) out << f << "\n";
    for (auto& w : catalogue.warnings) out << "warning: " << w << "\n";
    faults += static_cast<int>(catalogue.faults.size());
    const std::vector<std::string> items = CheckItemResources(rt.loader());
    for (auto& f : items) out << f << "\n";
    faults += static_cast<int>(items.size());
    const std::vector<std::string> uiFiles = UIFiles(rt.resources());
    for (const std::string& file : uiFiles)
        for (const std::string& f : engine::UIValidator::CheckFile(rt.loader(), file)) fault(f);
    out << engine::DumpJson({{"summary", true},
                             {"scenes", scenes},
                             {"levels", levels},
                             {"uiFiles", uiFiles.size()},
                             {"faults", faults},
                             {"warnings", catalogue.warnings.size()}})
        << "\n";
    if (levels == 0)
        err << "zorvik: no level scenes under " << rt.resources().root() << "/scenes\n";
    return faults == 0 && levels > 0 ? 0 : 1;
}

}  // namespace LevelCommands
