#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/StopSignals.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      resources_(options_.assetsRoot),
      loader_(resources_, registry_) {
    RegisterPhysicsComponents(registry_);
    RegisterRenderComponents(registry_);
    RegisterUIComponents(registry_);
    world_.scenes().SetLoader(&loader_);
}

Runtime::~Runtime() {
    // Objects go first, persistent ones too: their components still talk to the services below.
    for (Object* root : world_.Roots()) world_.Destroy(*root);
    world_.FlushDestroyed();
    if (ui_) {
        input_->SetPointerFilter(nullptr);
        renderer_->RemoveOverlay(ui_.get());
        world_.RemoveSystem(ui_.get());
        world_.SetService<UISystem>(nullptr);
        ui_.reset();
    }
    renderer_.reset();
    PlayerPrefs::Use(nullptr);
    // The log file lives in this run's data folder: later lines must not go to it.
    if (!options_.dataDir.empty()) Log::SetFile("");
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool Runtime::Init(std::string& error) {
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        Log::SetFile((std::filesystem::path(options_.dataDir) / "zorvik.log").string());
        prefs_ = PreferenceStore::Open(std::filesystem::path(options_.dataDir) /
                                       PreferenceStore::kDefaultFileName);
    } else {
        prefs_ = PreferenceStore::OpenInMemory();
    }
    PlayerPrefs::Use(prefs_.get());
    prefsUpkeep_ =
        world_.scenes().sceneLoaded.Connect([this](const std::string&) { prefs_->Maintain(); });

    // SDL would turn SIGINT and SIGTERM into quit events, which a headless run never reads:
    // stop signals are StopSignals' (or the default action's) in every mode.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!options_.headless) flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;

    if (options_.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        window_ = SDL_CreateWindow("Zorvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("The window could not open: ") + SDL_GetError();
            return false;
        }
        sdlRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        error = std::string("No renderer: ") + SDL_GetError();
        return false;
    }
    int w = options_.width, h = options_.height;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);

    screen_ = std::make_unique<Screen>();
    screen_->SetWindowSize(w, h);
    // The display's density scales touch distances such as the UI's drag threshold.
    float dpi = 0.f;
    if (window_ &&
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0)
        screen_->SetDpi(dpi);
    physics_ = std::make_unique<PhysicsWorld>(world_);
    input_ = std::make_unique<Input>();
    input_->SetWindowSize(w, h);
    renderer_ = std::make_unique<Renderer>(world_, sdlRenderer_, *screen_, resources_);
    // The UI lays out before Update, draws over the level and sees each press first.
    ui_ = std::make_unique<UISystem>(world_, *screen_);
    world_.AddSystem(ui_.get());
    renderer_->AddOverlay(ui_.get());
    input_->SetPointerFilter(ui_.get());
    if (options_.headless) {
        audio_ = std::make_unique<SilentAudio>();
    } else {
        auto mixer = std::make_unique<MixerAudio>(resources_);
        if (mixer->Open())
            audio_ = std::move(mixer);
        else
            audio_ = std::make_unique<SilentAudio>();
    }

    world_.SetService<Resources>(&resources_);
    world_.SetService<SceneLoader>(&loader_);
    world_.SetService<Screen>(screen_.get());
    world_.SetService<Input>(input_.get());
    world_.SetService<Audio>(audio_.get());
    world_.SetService<Renderer>(renderer_.get());
    world_.SetService<UISystem>(ui_.get());

    std::string settingsError;
    if (resources_.Exists("settings/physics.json")) {
        auto doc = resources_.LoadJson("settings/physics.json", settingsError);
        if (!doc || !LoadPhysicsSettings(world_, *doc, settingsError))
            Log::Write("settings/physics.json: " + settingsError + " (using default layers)");
    }
    return true;
}

void Runtime::SetInputScript(std::unique_ptr<InputScript> script) {
    script_ = std::move(script);
}

void Runtime::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // Uncovered, resized or brought back: what the window showed may be gone.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    renderer_->Invalidate();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
                    screen_->SetWindowSize(w, h);
                    input_->SetWindowSize(w, h);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // A phone pauses the game when it goes to the background; so do we.
                    world_.paused = true;
                    prefs_->Maintain();
                    // A finger held when the window lost focus is released, not stuck.
                    if (input_->GetMouseButton(0))
                        input_->Inject({PointerType::Up, input_->mousePosition()});
                    world_.SendApplicationFocus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    world_.paused = false;
                    world_.SendApplicationFocus(true);
                }
                break;
            default:
                break;
        }
        input_->HandleEvent(e);
    }
}

void Runtime::Step(float realDelta) {
    if (const int signal = StopSignals::Received(); signal != 0 && !quit_) {
        quit_ = true;
        Log::Write(std::string("runtime: ") + StopSignals::Name(signal) + " received; stopping");
    }
    // Events of this frame first, so the game sees them in the frame they arrived.
    if (!options_.headless) PumpEvents();
    if (script_) {
        Camera* cam = Camera::main(world_);
        script_->Pump(
            world_.time.realtimeSinceStartup() + realDelta, *input_,
            [cam](Vec2 p) { return cam ? cam->WorldToScreenPoint(p) : p; },
            [this](const std::string& target, std::string& error) {
                return ui_->TapPoint(target, error);
            });
        // A tap that cannot land ends the run: what follows was written for that tap.
        if (script_->failed() && !quit_) {
            quit_ = true;
            Log::Write("runtime: " + script_->error());
        }
    }
    input_->BeginFrame();
    world_.Tick(realDelta);
    // Headless runs draw only for a screenshot (SaveScreenshot draws the frame it writes).
    // A window shows the last presented frame until another is presented: one that looks
    // the same is not drawn again.
    if (window_ && renderer_->DrawIfChanged()) SDL_RenderPresent(sdlRenderer_);
}

int Runtime::RunWindowed(int maxFrames) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    // The present waits for the display where vsync works; elsewhere the pacer sleeps the
    // rest of each frame, so a still level does not spin a core.
    SDL_DisplayMode mode{};
    const bool known = window_ &&
                       SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
                       mode.refresh_rate > 0;
    FramePacer pacer(known ? 1.0 / mode.refresh_rate : 0.0);
    double last = seconds();
    for (int frame = 0; !quit_ && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        const double start = seconds();
        Step(static_cast<float>(start - last));
        last = start;
        if (world_.paused) {
            SDL_Delay(50);
            continue;
        }
        // Whole milliseconds, rounded down: a frame begun early shortens the next rest.
        const double rest = pacer.Rest(start, seconds());
        if (rest >= 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
    return 0;
}

bool Runtime::SaveScreenshot(const std::string& pngPath, std::string& error) {
    return renderer_->SaveScreenshot(pngPath, error);
}

}  // namespace engine
