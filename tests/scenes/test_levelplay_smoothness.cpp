// Motion on the shipped levels at a 60 Hz display over 50 Hz physics: the hand and the arm
// are drawn between their last two physics steps, so a steady drag moves them every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/rope/RopeManager.h"
#include "tests/scenes/test_shipped_run.h"

using engine::Vec2;

namespace {

/// The hand's drawn height after each frame of a steady upward drag on Normal 1 (3 units a
/// second for 1.5 s); `smooth` false draws the hand at its last step instead.
std::vector<float> DrawnHeights(bool smooth) {
    ShippedRun run;
    std::string error;
    EXPECT_TRUE(LevelSession::Open(*run.rt, "Normal_01", "", error)) << error;
    engine::World& world = run.rt->world();
    engine::Object& hand = HandControl::Instance->gameObject();
    if (!smooth)
        hand.GetComponent<engine::Rigidbody2D>()->interpolation =
            engine::RigidbodyInterpolation2D::None;
    const auto* line = RopeManager::Instance->GetComponent<engine::LineRenderer>();
    const engine::Camera* cam = engine::Camera::main(world);
    Vec2 finger = hand.position2D();
    run.rt->input().Inject({engine::PointerType::Down, cam->WorldToScreenPoint(finger)});
    run.rt->StepHeadless();
    std::vector<float> heights;
    for (int frame = 0; frame < 90; ++frame) {
        finger.y += 3.f / 60.f;
        run.rt->input().Inject({engine::PointerType::Move, cam->WorldToScreenPoint(finger)});
        run.rt->StepHeadless();
        heights.push_back(hand.position2D().y);
        // The arm ends where the hand is drawn.
        EXPECT_EQ(line->GetPosition(line->positionCount() - 1), hand.position2D()) << frame;
    }
    return heights;
}

TEST(LevelplaySmoothness, ASteadyDragMovesTheDrawnHandEveryFrameAtAnEvenPace) {
    const std::vector<float> y = DrawnHeights(true);
    // Once the spring has taken up the drag (after 0.75 s), frame by frame.
    std::vector<float> steps;
    for (std::size_t i = 45; i < y.size(); ++i) steps.push_back(y[i] - y[i - 1]);
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    float mean = 0.f;
    for (float s : steps) mean += s / steps.size();
    EXPECT_GT(*lo, 0.f);
    EXPECT_LT((*hi - *lo) / mean, 0.2f) << "steps from " << *lo << " to " << *hi;
    EXPECT_NEAR(mean, 3.f / 60.f, 0.01f);  // keeping up with the finger

    // Drawn at its last step the hand stands still on every sixth frame.
    const std::vector<float> stepped = DrawnHeights(false);
    int still = 0;
    for (std::size_t i = 45; i < stepped.size(); ++i) still += stepped[i] == stepped[i - 1];
    EXPECT_GE(still, 6);
}

}  // namespace
