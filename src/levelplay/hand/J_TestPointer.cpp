/*
 * Turns finger input into a target point and eases the object towards it. Update reads the input
 * and sets the target; FixedUpdate does the moving and does not look at the input, so the pointer
 * glides on to its last target when a menu opens or following is switched off.
 */
#include "src/levelplay/hand/J_TestPointer.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IBoosterState.h"
#include "src/common/ports/IGameScreen.h"
#include "src/common/ports/IMenuState.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/presentation/Bubble.h"
#include "src/levelplay/rope/RopeManager.h"

void J_TestPointer::Reflect(engine::FieldVisitor& v) {
    v.Ref("bubbleObj", bubbleObj);
}

void J_TestPointer::Awake() {
    main = engine::Camera::main(world());
    Instance = this;
    rigidbody2D_ = GetComponent<engine::Rigidbody2D>();
    isFollowFinger = true;
    targetPosition = gameObject().position();
    // A bubble that is hidden at the start counts as none, so ResetBubble will not bring it up
    // later.
    if (bubbleObj && !bubbleObj->activeInHierarchy()) bubbleObj = nullptr;
}

void J_TestPointer::Start() {
    if (Bubble::Instance) {
        bubbleObj = &Bubble::Instance->gameObject();
        if (!bubbleObj->activeInHierarchy()) bubbleObj = nullptr;
    }
}

void J_TestPointer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A world torn down whole skips OnDestroy: the instance must not outlive its object.
J_TestPointer::~J_TestPointer() {
    if (Instance == this) Instance = nullptr;
}

void J_TestPointer::Update() {
    if (world().ports().Get<IMenuState>().IsMenuOverLevel() || !isFollowFinger ||
        world().ports().Get<IBoosterState>().CurrentBoosterType() != BoosterType::None)
        return;
    auto* input = world().Service<engine::Input>();
    if (!input) return;
    // Press comes before drag because both can be true in one frame: the offset must be fresh when
    // the drag uses it. The first target is then the pointer's own position, and nothing jumps.
    if (input->GetMouseButtonDown(0)) MouseClickDown();
    if (input->GetMouseButton(0)) MouseDrag();
    if (input->GetMouseButtonUp(0)) MouseClickUp();
}

bool J_TestPointer::FingerWorld(engine::Vec2& out) {
    if (!main || main->destroyed()) main = engine::Camera::main(world());
    auto* input = world().Service<engine::Input>();
    if (!main || !input) return false;
    out = main->ScreenToWorldPoint(input->mousePosition());
    return true;
}

void J_TestPointer::MouseClickDown() {
    isTouch_ = true;
    engine::Vec2 w;
    if (!FingerWorld(w)) return;
    timeTmp = 0.f;
    // With the finger at (5, 2) and the pointer at (3, 1) the offset is (2, 1); dragging to (6, 2)
    // then aims at (4, 1).
    mouseOffset_ = w - gameObject().position2D();
}

void J_TestPointer::MouseDrag() {
    isTouch_ = true;
    engine::Vec2 w;
    if (!FingerWorld(w)) return;
    targetPosition = engine::Vec3{w.x - mouseOffset_.x, w.y - mouseOffset_.y, 0.f};
    // timeTmp restarts at each press, so short taps leave the menu up.
    if (timeTmp > hideUIOnGameplayTime_)
        world().ports().Get<IGameScreen>().HideUIMenuOnGameplay(true);
    else
        timeTmp += world().time.deltaTime();
}

void J_TestPointer::MouseClickUp() {
    isTouch_ = false;
    HandControl* hand = HandControl::Instance;
    if (hand && hand->isHandOnGoal) {
        if (RopeManager::Instance) RopeManager::Instance->CheckReachGoal();
        // Aims the pointer at the hand, so the spring does not draw the hand off the goal towards
        // the last finger position.
        targetPosition = hand->gameObject().position();
    }
    world().ports().Get<IGameScreen>().HideUIMenuOnGameplay(false);
    timeTmp = 0.f;
}

void J_TestPointer::FixedUpdate() {
    engine::Vec3 p = gameObject().position();
    // From 0 towards 10 the steps reach 1.5, then 2.775, closing in without overshooting. The
    // share is fixed per physics step, so the pace does not depend on the frame rate.
    gameObject().SetPosition(p + (targetPosition - p) * FOLLOW_FACTOR);
}

void J_TestPointer::PullbackAutoMoveEnd(engine::Vec2 startPos) {
    // The target moves along with the object, or the next FixedUpdate would ease it back towards
    // the old one.
    targetPosition = engine::Vec3{startPos, 0.f};
    gameObject().SetPosition(targetPosition);
    SetEnabled(true);
}

void J_TestPointer::DisableBubble() {
    if (bubbleObj) bubbleObj->SetActive(false);
}

void J_TestPointer::ResetBubble() {
    if (bubbleObj) {
        bubbleObj->SetActive(true);
        if (auto* b = bubbleObj->GetComponent<Bubble>()) b->StartShake();
    }
    world().ports().Get<IGameScreen>().HideUIMenuOnGameplay(false);
}
