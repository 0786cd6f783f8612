#pragma once
// The primary pointer as the game reads it: the mouse's left button or the first finger on
// the screen. Events (SDL or injected) are queued and applied in BeginFrame, one press or
// release per frame at most, so a tap that starts and ends between two frames still shows a
// frame with the button down and a later frame with it up. Keys pressed in a frame are kept
// too, for the developer tools (the game itself is played by touch).
#include <SDL2/SDL_events.h>

#include <deque>
#include <optional>
#include <set>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

namespace engine {

/// Sees the primary pointer before the game does and may keep a touch for itself (the UI
/// takes the touches that land on it, so the level never sees them).
class PointerFilter {
  public:
    virtual ~PointerFilter() = default;
    /// A press (return true to keep this touch), then, for a kept touch only, its moves and
    /// its release. Positions in window pixels. Called from Input::BeginFrame.
    virtual bool OnPointer(const PointerEvent& e) = 0;
};

class Input {
  public:
    /// Window size in pixels; finger coordinates (normalised by SDL) are scaled by it. The
    /// owner of the window calls it again whenever the size changes.
    void SetWindowSize(int width, int height);

    /// Queues the pointer change an SDL event stands for (left mouse button, mouse motion,
    /// the primary finger); other events and other buttons are ignored.
    void HandleEvent(const SDL_Event& e);
    /// Queues a pointer change (scripts, tests).
    void Inject(const PointerEvent& e);
    /// Queues a key press (SDL key code), seen by the next BeginFrame (tests; SDL key-down
    /// events come this way too, repeats left out).
    void InjectKey(SDL_Keycode key);
    /// True in the frame the key (SDL key code) was pressed.
    bool GetKeyDown(SDL_Keycode key) const { return keysDown_.count(key) != 0; }

    /// Starts a frame: clears last frame's press/release and applies queued events up to and
    /// including the next press or release, then shows them to the filter. Call once per
    /// frame before the world tick.
    void BeginFrame();

    /// Not owned (null: none); must outlive this Input or be unset first.
    void SetPointerFilter(PointerFilter* filter) { filter_ = filter; }
    /// The current (or this frame's just released) touch was kept by the filter: the
    /// button queries below then report nothing.
    bool pointerTaken() const { return hidden_; }

    /// True in the frame the primary pointer went down. Only button 0 is tracked.
    bool GetMouseButtonDown(int button) const { return button == 0 && down_ && !hidden_; }
    /// True while the primary pointer is held. Only button 0 is tracked.
    bool GetMouseButton(int button) const { return button == 0 && held_ && !hidden_; }
    /// True in the frame the primary pointer was released. Only button 0 is tracked.
    bool GetMouseButtonUp(int button) const { return button == 0 && up_ && !hidden_; }
    /// Last known pointer position, window pixels (origin top-left, y down).
    Vec2 mousePosition() const { return position_; }
    /// Fingers on the screen now (the mouse does not count).
    int touchCount() const { return static_cast<int>(fingers_.size()); }

  private:
    Vec2 FingerPixels(float x, float y) const;

    std::deque<PointerEvent> queue_;
    bool down_ = false, held_ = false, up_ = false;
    PointerFilter* filter_ = nullptr;
    /// The filter keeps the touch in progress; `hidden_` is that, for this frame's queries.
    bool taken_ = false, hidden_ = false;
    /// Whether the queued events leave the pointer held; decides which queued presses count.
    bool queuedHeld_ = false;
    Vec2 position_;
    int width_ = 1, height_ = 1;
    std::set<SDL_FingerID> fingers_;
    std::set<SDL_Keycode> keysQueued_, keysDown_;
    std::optional<SDL_FingerID> primaryFinger_;
};

}  // namespace engine
