#pragma once
// Wires the engine together for one run: the world, assets, scene loading, physics, drawing,
// input, audio and the preference store, in a window or headless (an offscreen software
// surface, no audio device). The frame loop lives here so that windowed play, headless runs
// and tests step the game through the same code.
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class PhysicsWorld;
class Renderer;
class Screen;
class Input;
class InputScript;
class Audio;
class PreferenceStore;
class UISystem;

struct RuntimeOptions {
    /// No window and no audio device; frames advance by `headlessDelta` without waiting.
    bool headless = false;
    /// Folder of the preference store and the log file (created when missing).
    std::string dataDir;
    /// The assets folder.
    std::string assetsRoot;
    /// Window (or offscreen surface) size in pixels.
    int width = 540;
    int height = 960;
    /// Real seconds per headless frame.
    float headlessDelta = 1.f / 60.f;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Opens SDL, the window or surface, audio, the store; false with `error` set.
    bool Init(std::string& error);

    World& world() { return world_; }
    Resources& resources() { return resources_; }
    ComponentRegistry& registry() { return registry_; }
    SceneLoader& loader() { return loader_; }
    PhysicsWorld& physics() { return *physics_; }
    Renderer& renderer() { return *renderer_; }
    Screen& screen() { return *screen_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    PreferenceStore& prefs() { return *prefs_; }
    UISystem& ui() { return *ui_; }
    const RuntimeOptions& options() const { return options_; }

    /// Feeds the pointer from a script (world units, or UI elements by name) instead of, or
    /// besides, the device. A tap that cannot land asks to quit (see InputScript::failed).
    void SetInputScript(std::unique_ptr<InputScript> script);
    InputScript* inputScript() { return script_.get(); }

    /// One frame of `realDelta` real seconds: device events or script, world tick, and in a
    /// window drawing.
    void Step(float realDelta);
    /// One headless frame of the configured delta.
    void StepHeadless() { Step(options_.headlessDelta); }
    /// Plays in the window until it is closed (or `maxFrames` frames when > 0). Exit status.
    int RunWindowed(int maxFrames = 0);
    /// The window was closed, quit was asked for, or a stop signal arrived (StopSignals):
    /// frame loops end when this turns true.
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    /// Draws the current frame and writes it as a PNG (headless runs draw only here).
    bool SaveScreenshot(const std::string& pngPath, std::string& error);

  private:
    void PumpEvents();

    RuntimeOptions options_;
    World world_;
    Resources resources_;
    ComponentRegistry registry_;
    SceneLoader loader_;
    std::unique_ptr<PreferenceStore> prefs_;
    // A scene load already costs its frame: the store does its upkeep then.
    Connection prefsUpkeep_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UISystem> ui_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool sdlStarted_ = false;
    bool quit_ = false;
};

}  // namespace engine
