// The primary pointer: SDL events and scripts reach the per-frame state, one press or release
// per frame; malformed scripts are refused with the entry and field named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// What game code can poll in one frame. The defaulted comparison matches positions exactly,
// without a tolerance, so the tests keep to coordinates that come out exact in float.
struct FrameState {
    bool down, held, up;
    Vec2 pos;
    bool operator==(const FrameState&) const = default;
};

// GoogleTest finds this through the argument's namespace and uses it to print both states when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const FrameState& s) {
    return os << "{down " << s.down << " held " << s.held << " up " << s.up << " at " << s.pos.x
              << "," << s.pos.y << "}";
}

// Reads only, so it can't use up a press or release; the edges change with BeginFrame, which has
// to run first for new events to show.
FrameState Read(const Input& in) {
    return {in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0),
            in.mousePosition()};
}

// A camera stand-in: 100 pixels per world unit, world origin at pixel (270, 480), y up.
Vec2 ToScreen(Vec2 w) {
    // Pixel y grows downwards, hence the minus: world (1, -1) lands at pixel (370, 580).
    return {270.f + 100.f * w.x, 480.f - 100.f * w.y};
}

// SDL gives finger positions as fractions of the window, so x and y here are 0 to 1 and turn into
// pixels only through the size given to SetWindowSize.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are in pixels, unlike a finger's. Passing SDL_TOUCH_MOUSEID as which marks the event
// as the mouse copy SDL makes of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(InputScript, ReachesTheInputStateFrameByFrame) {
    std::string err;
    auto script =
        InputScript::FromFile(ZORVIK_SOURCE_DIR "/tests/unit/engine/input/data/drag.json", err);
    ASSERT_TRUE(script) << err;
    // The end time agrees with the release, which shows in frame 5, at 0.5 s.
    EXPECT_DOUBLE_EQ(script->endTime(), 0.5);

    Input input;
    std::vector<FrameState> frames;
    // Frames at 0, 0.1, ... 0.6 s: Pump then BeginFrame, as the runtime does.
    for (int f = 0; f <= 6; ++f) {
        // The tiny addition keeps an event due exactly at the frame's time from slipping to the
        // next frame through rounding. Pump has to come before BeginFrame, or the events would
        // show one frame late.
        script->Pump(f * 0.1 + 1e-9, input, ToScreen);
        input.BeginFrame();
        frames.push_back(Read(input));
    }
    // Down and up each last a single frame, and held is already false in the frame that reports
    // up. The pointer then stays where it was released.
    const std::vector<FrameState> expected = {
        {false, false, false, {0, 0}},    {true, true, false, {270, 480}},
        {false, true, false, {370, 480}},  // two moves at 0.2 coalesce to the last
        {false, true, false, {370, 580}}, {false, true, false, {370, 580}},
        {false, false, true, {370, 580}}, {false, false, false, {370, 580}},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_TRUE(script->done());
}

TEST(InputScript, DownAndUpDueTogetherTakeTwoFrames) {
    std::string err;
    // All four entries are due at once. The first move, to pixel (170, 480), is overtaken by the
    // press in the same frame, while the last move must wait behind the release so that the
    // release keeps its own position.
    auto script = InputScript::FromText(
        R"([{"t":0,"type":"move","x":-1,"y":0},{"t":0,"type":"down","x":1,"y":1},
            {"t":0,"type":"up","x":2,"y":2},{"t":0,"type":"move","x":3,"y":3}])",
        "tap", err);
    ASSERT_TRUE(script) << err;
    Input input;
    std::vector<FrameState> frames;
    for (int f = 0; f < 3; ++f) {
        // The time stays the same in each round: what was already delivered must not come again,
        // and what is left over still has to come out one frame at a time.
        script->Pump(1.0, input, ToScreen);
        input.BeginFrame();
        frames.push_back(Read(input));
    }
    const std::vector<FrameState> expected = {
        {true, true, false, {370, 380}},   // the press at its own position
        {false, false, true, {470, 280}},  // the release in the next frame
        {false, false, false, {570, 180}},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_TRUE(script->done());
}

TEST(InputScript, MalformedScriptsNameTheEntryAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, so any change of wording shows here. Entries are counted from
    // 0. 1e300 still fits a double and so reaches the one-hour check, while 1e39 is a valid double
    // but too large for a float coordinate.
    const Case cases[] = {
        {R"({"t":0})", "s.json: expected a list of events, not object"},
        {R"([{"t":0,"type":"down","x":0,"y":0}, 3])",
         "s.json: entry [1]: expected an object, not number"},
        {R"([{"type":"down","x":0,"y":0}])", "s.json: entry [0]: field \"t\" is missing"},
        {R"([{"t":"1","type":"down","x":0,"y":0}])",
         "s.json: entry [0]: field \"t\" must be a number, not string"},
        {R"([{"t":-0.5,"type":"down","x":0,"y":0}])",
         "s.json: entry [0]: field \"t\" must not be negative"},
        {R"([{"t":0,"type":"down","x":0,"y":0}, {"t":1e300,"type":"up","x":0,"y":0}])",
         "s.json: entry [1]: field \"t\" must be at most 3600 seconds (an hour)"},
        {R"([{"t":1e6,"type":"down","x":0,"y":0}])",
         "s.json: entry [0]: field \"t\" must be at most 3600 seconds (an hour)"},
        {R"([{"t":0,"x":0,"y":0}])", "s.json: entry [0]: field \"type\" is missing"},
        {R"([{"t":0,"type":1,"x":0,"y":0}])",
         "s.json: entry [0]: field \"type\" must be a string, not number"},
        {R"([{"t":0,"type":"swipe","x":0,"y":0}])",
         "s.json: entry [0]: field \"type\" is \"swipe\"; expected \"down\", \"move\", \"up\" "
         "or \"tap\""},
        {R"([{"t":0,"type":"tap","x":0,"y":0}])",
         "s.json: entry [0]: field \"target\" must name a UI element (a non-empty string)"},
        {R"([{"t":0,"type":"tap","target":""}])",
         "s.json: entry [0]: field \"target\" must name a UI element (a non-empty string)"},
        {R"([{"t":0,"type":"tap","target":7}])",
         "s.json: entry [0]: field \"target\" must name a UI element (a non-empty string)"},
        {R"([{"t":0,"type":"up","y":0}])", "s.json: entry [0]: field \"x\" is missing"},
        {R"([{"t":0,"type":"up","x":0,"y":null}])",
         "s.json: entry [0]: field \"y\" must be a number, not null"},
        {R"([{"t":0,"type":"up","x":1e39,"y":0}])",
         "s.json: entry [0]: field \"x\" is out of range"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left from the case before can't pass for
        // this one.
        std::string err;
        EXPECT_FALSE(InputScript::FromText(c.text, "s.json", err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
    std::string err;
    // Broken JSON says where; a number too large for a double is broken JSON too.
    EXPECT_FALSE(InputScript::FromText(R"([{"t":0,"type":"down","x":0,"y":0})", "s.json", err));
    EXPECT_THAT(err, StartsWith("s.json: not valid JSON ("));
    // The text is 34 characters long, so column 35 is just past its end, where the closing bracket
    // is missing.
    EXPECT_THAT(err, HasSubstr("line 1, column 35"));
    EXPECT_FALSE(
        InputScript::FromText(R"([{"t":1e999,"type":"down","x":0,"y":0}])", "s.json", err));
    EXPECT_THAT(err, StartsWith("s.json: not valid JSON ("));
    EXPECT_THAT(err, HasSubstr("1e999"));
    EXPECT_FALSE(InputScript::FromFile("/nonexistent/zorvik-input.json", err));
    EXPECT_EQ(err, "/nonexistent/zorvik-input.json: cannot open the input script");
    // An empty list is a valid script, not an error: it is done before the first Pump.
    auto empty = InputScript::FromText("[]", "empty", err);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->done());
    EXPECT_EQ(empty->endTime(), 0.0);
}

TEST(Input, FingerTapWithinOneFrameGivesADownFrameThenAnUpFrame) {
    Input input;
    // The size must be known before the finger events: (0.5, 0.25) of 540 by 960 is pixel (270,
    // 240).
    input.SetWindowSize(540, 960);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // A second finger neither presses nor moves the pointer, but it is counted.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    // SDL's mouse copy of the touch must not press a second time.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
    // Two fingers went down and one came up. The count follows the events at once, while the press
    // and release still wait for BeginFrame, and the mouse copies don't add to it.
    EXPECT_EQ(input.touchCount(), 1);

    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{true, true, false, {270, 240}}));
    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{false, false, true, {270, 480}}));
    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{false, false, false, {270, 480}}));
    input.HandleEvent(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_EQ(input.touchCount(), 0);

    // After the window is resized, finger positions scale with the new size.
    input.SetWindowSize(1080, 1920);
    // Fingers 7 and 8 are both up, so a new finger can become the pointer: (0.5, 0.25) of 1080 by
    // 1920 is (540, 480).
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.25f));
    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{true, true, false, {540, 480}}));
}

TEST(Input, MouseAndFingerTogetherPressOnce) {
    Input input;
    input.SetWindowSize(100, 200);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));  // held already: only moves
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONUP, 0, 0);
    right.button.button = SDL_BUTTON_RIGHT;
    input.HandleEvent(right);  // not the primary button
    input.BeginFrame();
    // The finger's move to (50, 100) came after the press, so it waits a frame rather than
    // shifting the press away from (10, 20). The right button's event at (0, 0) leaves no trace.
    EXPECT_EQ(Read(input), (FrameState{true, true, false, {10, 20}}));
    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{false, true, false, {50, 100}}));
    // The mouse ends the press even though the finger is still down.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 30, 40));
    input.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));  // released already: only moves
    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{false, false, true, {30, 40}}));
    input.BeginFrame();
    EXPECT_EQ(Read(input), (FrameState{false, false, false, {50, 100}}));
    EXPECT_FALSE(input.GetMouseButton(1));
}

}  // namespace

// Keeps the presses that land left of x = 100, as the UI keeps those on its targets.
struct LeftHalfFilter : PointerFilter {
    std::vector<PointerEvent> seen;
    // Returning true keeps the event from the game. Only a Down is judged by position; moves and
    // releases are kept wherever they land, since they belong to a touch already taken.
    bool OnPointer(const PointerEvent& e) override {
        seen.push_back(e);
        return e.type != PointerType::Down || e.position.x < 100.f;
    }
};

TEST(Input, AFilterKeepsTheWholeTouchItTakesFromTheGame) {
    Input input;
    LeftHalfFilter filter;
    input.SetPointerFilter(&filter);
    // One event per frame, so each returned state shows the effect of that event alone.
    auto frame = [&](PointerType type, Vec2 p) {
        input.Inject({type, p});
        input.BeginFrame();
        return Read(input);
    };
    // Taken: the game sees no press, no hold and no release; the filter sees it all.
    EXPECT_EQ(frame(PointerType::Down, {50, 10}), (FrameState{false, false, false, {50, 10}}));
    // The pointer position still follows a taken touch; only the button state is withheld. At x =
    // 300 the move is past the filter's limit, yet the touch stays taken.
    EXPECT_EQ(frame(PointerType::Move, {300, 10}), (FrameState{false, false, false, {300, 10}}));
    EXPECT_EQ(frame(PointerType::Up, {300, 20}), (FrameState{false, false, false, {300, 20}}));
    ASSERT_EQ(filter.seen.size(), 3u);
    EXPECT_EQ(filter.seen[1].type, PointerType::Move);
    EXPECT_EQ(filter.seen[2].type, PointerType::Up);
    // Not taken: the game's as before, and the filter hears no more of it.
    EXPECT_EQ(frame(PointerType::Down, {200, 10}), (FrameState{true, true, false, {200, 10}}));
    // x = 40 would have been taken as a press, but the choice was made at the Down and holds until
    // the release.
    EXPECT_EQ(frame(PointerType::Move, {40, 10}), (FrameState{false, true, false, {40, 10}}));
    EXPECT_EQ(frame(PointerType::Up, {40, 10}), (FrameState{false, false, true, {40, 10}}));
    // Three events of the taken touch plus the one Down the filter turned away.
    EXPECT_EQ(filter.seen.size(), 4u);
}
