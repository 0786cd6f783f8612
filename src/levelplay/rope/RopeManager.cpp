/*
 * Runs the arm as a line from startPoint to endPoint that bends round colliders, and judges what
 * it touches. Each FixedUpdate either retracts the arm or fits its wrap points to the hand, then
 * simplifies the path, tests the legs and draws. Touched goals raise reach flags, and
 * CheckReachGoal turns a full set into a pull-back; a touched obstacle raises reachObstacle and
 * tells the level after a delay. ResetRope clears this state for a new attempt.
 */
#include "src/levelplay/rope/RopeManager.h"

#include <algorithm>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IBoosterState.h"
#include "src/common/ports/IGameScreen.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/ports/IHandSkin.h"
#include "src/levelplay/ports/ILevelFlow.h"
#include "src/levelplay/triggers/ISwitchTrigger.h"
#include "src/levelplay/triggers/StealExtension.h"
#include "src/levelplay/triggers/TriggerBase.h"

using engine::Collider2D;
using engine::RaycastHit2D;
using engine::Vec2;

namespace {

constexpr engine::Color kSomeGoalColor{0.76f, 1.0f, 0.68f, 1.0f};

// A debug line built only while the debug log is on: some are written every step.
template <class Text>
void Debug(Text&& text) {
    if (!JDebug::IsDisableJDebug()) JDebug::SetMessage(text());
}

// Null and destroyed colliders count as untagged, so callers can pass a hit's collider as it
// comes.
bool IsTagged(const Collider2D* c, const char* tag) {
    return c && !c->destroyed() && c->gameObject().tag == tag;
}

}  // namespace

void RopeManager::Reflect(engine::FieldVisitor& v) {
    v.Ref("startPoint", startPoint);
    v.Ref("endPoint", endPoint);
    v.Ref("hitPoint", hitPoint);
    v.Field("lineColorList", lineColorList);
    v.Field("pullBackSpeed", pullBackSpeed);
    v.Field("mask", mask);
}

void RopeManager::Validate(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    if (!startPoint) f.Add(o, "startPoint", "not set");
    if (!endPoint) f.Add(o, "endPoint", "not set");
    // Entry 0 is the normal colour and entry 2 the obstacle one. A fourth, for some goal reached,
    // may be left out because Awake adds it.
    if (lineColorList.size() < 3)
        f.Add(o, "lineColorList", "needs at least 3 colours (normal, on goal, obstacle)");
    if (pullBackSpeed <= 0.f) f.Add(o, "pullBackSpeed", "must be more than 0");
    if (mask.empty()) f.Add(o, "mask", "no layers: the rope would wrap around nothing");
    for (const std::string& layer : mask)
        if (world().layers().IndexOf(layer) < 0) f.Add(o, "mask", "unknown layer '" + layer + "'");
}

// The order matters: the line is attached before its colour, material and width are read, and the
// mask is resolved before path_ is configured with it.
void RopeManager::Awake() {
    Instance = this;
    line_.Attach(GetComponent<engine::LineRenderer>());
    levelController = world().FindObjectOfType<LevelController>(true);
    // The hand's resting place, where a pull-back ends once no wrap points are left.
    endAwakePoint_ = EndPos();
    otherCol.clear();
    if (lineColorList.size() == 3) lineColorList.push_back(kSomeGoalColor);
    if (lineColorList.empty()) {
        JDebug::SetWarningMessage("RopeManager: lineColorList is empty; the line keeps its colour");
    } else {
        baseLineColor = lineColorList[0];
        line_.Paint(baseLineColor);
    }
    baseLineMaterial = line_.material();
    widthWrapPointCheck_ = line_.HalfWidth();
    multiplierSpeed_ = 1.f;
    mask_ = world().layers().MaskOf(mask);
    path_.Configure(mask_, widthWrapPointCheck_);
}

void RopeManager::Start() {
    // This is the object PullBack_1 moves; without a HandControl the end point itself is pulled
    // home.
    hand_ = HandControl::Instance ? &HandControl::Instance->gameObject() : endPoint;
}

void RopeManager::OnDestroy() {
    // Another rope may have registered itself since, and its registration must survive.
    if (Instance == this) Instance = nullptr;
}

// A world torn down whole skips OnDestroy: the instance must not outlive its object.
RopeManager::~RopeManager() {
    if (Instance == this) Instance = nullptr;
}

Vec2 RopeManager::StartPos() const {
    return startPoint ? startPoint->position2D() : Vec2{};
}
Vec2 RopeManager::EndPos() const {
    return endPoint ? endPoint->position2D() : StartPos();
}

// Outside gameplay the rope is neither judged nor drawn. Wrap points are settled before the legs
// are tested, and drawing comes last so that it shows this step's path.
void RopeManager::FixedUpdate() {
    if (world().ports().Get<IGameScreen>().SceneState() != GameSceneState::OnGameplay) return;
    path_.Use(world().Service<engine::PhysicsWorld>());
    // A loss by the arm flashes the leg that touched (RopeSegmentFlash), not the whole arm.
    if (reachObstacle && lossSegment_.index < 0) ChangeLineColor(2, false);
    PullBackCheck();
    RecheckWarpPoint();
    WarpConnect();
    // The through test runs on even frames, and not while the arm waits or returns, so it judges
    // nothing on the way home.
    if (!isPullBack && !isWaitForPullBack && world().time.frameCount() % 2 == 0)
        CheckThroughColliderObj();
    RenderRope_1();
}

// A step either retracts the arm or follows the hand, not both. Unbending is tried before new
// wraps are searched for, so the search works on the list as CheckReverse_1 left it.
void RopeManager::PullBackCheck() {
    if (isPullBack) {
        PullBack_1();
        return;
    }
    if (!warpPoint.empty()) {
        RestRopePoint();
        CheckReverse_1();
    }
    CheckNextPoint_1();
}

void RopeManager::RestRopePoint() {
    ropePoint_.clear();
    ropePoint_.push_back(StartPos());
    ropePoint_.insert(ropePoint_.end(), warpPoint.begin(), warpPoint.end());
    ropePoint_.push_back(EndPos());
}

// Takes off the last wrap point when path_.LastLeg finds nothing in the way, at most one per call.
// A hit keeps the point and is judged as a touch on the leg to the hand.
void RopeManager::CheckReverse_1() {
    RaycastHit2D hit = path_.LastLeg(StartPos(), EndPos());
    if (hit.collider) {
        IsObstacle_1(hit.collider, LastLeg());
        return;
    }
    if (!warpPoint.empty()) warpPoint.pop_back();
}

// Adds wrap points until a cast hits nothing, a hit causes a loss, or a hit yields no point.
// MAX_WRAP_RAYS bounds the loop, so a corner that keeps giving hits cannot hang the step.
void RopeManager::CheckNextPoint_1() {
    const Vec2 target = EndPos();
    for (int cast = 0; cast < MAX_WRAP_RAYS; ++cast) {
        RaycastHit2D hit = path_.NextWrap(StartPos(), target, REACH_DISTANCE);
        if (!hit.collider || IsObstacleCheck(hit) || !IsAddWarpPoint(hit)) return;
    }
}

// True just for the hit that causes the loss: with reachObstacle set, later obstacle hits give
// false.
bool RopeManager::IsObstacleCheck(const RaycastHit2D& hit) {
    if (!IsObstacle_1(hit.collider, LastLeg())) return false;
    Debug([&] {
        return "IsObstacleCheck " + std::to_string(warpPoint.size()) + " / " +
               std::to_string(warpConnects.size()) + " : " + hit.collider->gameObject().name();
    });
    return true;
}

// After a successful AddPoint the newest entry of warpPoint places the marker, so the list must
// not be empty then. A false result ends the loop in CheckNextPoint_1.
bool RopeManager::IsAddWarpPoint(const RaycastHit2D& hit) {
    if (!path_.AddPoint(hit)) return false;
    if (hitPoint) hitPoint->SetPosition(engine::Vec3{warpPoint.back(), 0.f});
    return true;
}

// Skipped during a pull-back, when PullBack_1 takes points off as the hand arrives at them.
void RopeManager::RecheckWarpPoint() {
    if (!isPullBack) path_.DropCleared(EndPos());
}

void RopeManager::WarpConnect() {
    path_.Simplify(StartPos(), EndPos());
}

// Tests the recorded legs, then the stretch from the last wrap point to the hand. A loss on an
// earlier leg does not skip that last test: goals there are still marked, while reachObstacle
// keeps a second loss from counting.
void RopeManager::CheckThroughColliderObj() {
    Vec2 from = StartPos();
    if (!warpConnects.empty()) {
        CheckWarpConnects();
        from = warpPoint.empty() ? StartPos() : warpPoint.back();
    }
    IsHitsCheckObstacle(from, EndPos(), LastLeg().index);
}

// Leg k - 1 joins points k - 1 and k: three points give legs 0 and 1, and fewer than two give
// none. The first loss ends the search.
void RopeManager::CheckWarpConnects() {
    for (std::size_t k = 1; k < warpConnects.size(); ++k)
        if (IsHitsCheckObstacle(warpConnects[k - 1], warpConnects[k], static_cast<int>(k) - 1))
            return;
}

// Goes through the hits from the back of the list. Each is tried as a goal before it is tried as
// an obstacle, and a loss ends the walk, leaving the hits before it in the list unmarked.
bool RopeManager::IsHitsCheckObstacle(Vec2 startPos, Vec2 endPos, int leg) {
    const std::vector<RaycastHit2D>& hits = path_.HitsAlong(startPos, endPos);
    // With four points the legs are 0, 1 and 2, and leg 2 is the last because 2 + 2 >= 4.
    const bool last = leg + 2 >= static_cast<int>(warpConnects.size());
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (!it->collider) continue;
        IsGoal(it->collider);
        if (IsObstacle_1(it->collider, {leg, startPos, endPos, last})) return true;
    }
    return false;
}

RopeManager::ArmSegment RopeManager::LastLeg() const {
    // The leg from the last wrap point to the hand: where that point sits in the drawn path.
    const Vec2 from = warpPoint.empty() ? StartPos() : warpPoint.back();
    // The fallback for a wrap point that is not in the drawn path: four entries give leg 2. The
    // size is cast before the subtraction, so an empty path gives -2, which is raised to 0 below,
    // rather than a huge unsigned value.
    int index = static_cast<int>(warpConnects.size()) - 2;
    const auto at = std::find(warpConnects.begin(), warpConnects.end(), from);
    if (at != warpConnects.end()) index = static_cast<int>(at - warpConnects.begin());
    return {std::max(index, 0), from, EndPos(), true};
}

// Returns false and leaves both outputs untouched when no leg has been recorded. A leg that does
// not end at the hand gives the ends stored at the moment of the loss.
bool RopeManager::LossSegmentEnds(Vec2& from, Vec2& to) const {
    if (lossSegment_.index < 0) return false;
    if (!lossSegment_.toHand) {
        from = lossSegment_.from;
        to = lossSegment_.to;
        return true;
    }
    // The hand's leg as it is now: the hand may still settle, wrapping or unwrapping a little.
    from = warpPoint.empty() ? StartPos() : warpPoint.back();
    to = EndPos();
    return true;
}

// Runs again each time a test finds the goal under the arm, so what it sets must bear repeating.
bool RopeManager::IsGoal(Collider2D* coll) {
    if (!IsTagged(coll, "Goal")) return false;
    TriggerBase* t = nullptr;
    if (StealExtension::TryGetTriggerCompByCollider(coll, t)) {
        t->NoteTouch(false);
        // A checklist entry is ticked when the arm touches it.
        if (t->myTrigger == triggered::SubGoal) t->SentResultTrigger();
        t->SetReach(true);
    }
    SetSwitchTrigger(coll->gameObject(), true, false);
    // Comes after SetReach, because it recounts the goals' reach state.
    CheckReachAllGoal();
    return true;
}

// Turns an obstacle touch into a loss, once until the next reset. A touch is ignored while the arm
// has no wrap points, during the AutoMove booster, and once the arm is waiting to be pulled back.
bool RopeManager::IsObstacle_1(Collider2D* coll, const ArmSegment& leg) {
    if (warpPoint.empty() || warpConnects.empty() || reachObstacle ||
        world().ports().Get<IBoosterState>().CurrentBoosterType() == BoosterType::AutoMove ||
        !IsTagged(coll, "Obstacle") || isWaitForPullBack)
        return false;
    Debug([&] {
        return "IsObstacle_1 " + std::to_string(warpPoint.size()) + " / " +
               std::to_string(warpConnects.size()) + " : " + coll->gameObject().name();
    });
    reachObstacle = true;
    // Recorded before the trigger is notified, so LossSegmentEnds can already answer.
    lossSegment_ = leg;
    if (TriggerBase* t = nullptr; StealExtension::TryGetTriggerCompByCollider(coll, t))
        t->NoteTouch(false, leg.index);
    if (J_TestPointer::Instance) J_TestPointer::Instance->isFollowFinger = false;
    // The level hears of the loss half a second later, although the hand stops following the
    // finger at once.
    CallTriggerObj(coll, 0.5f);
    world().ports().Get<ILevelSounds>().PlayGrabFail();
    return true;
}

void RopeManager::SetSwitchTrigger(engine::Object& obj, bool isSet, bool isKeep) {
    if (auto* s = obj.GetComponent<ISwitchTrigger>()) s->SetSwitchTrigger(isSet, isKeep);
}

// Counts afresh each time, so a goal that loses its reach flag lowers the result. With one of two
// goals reached, reachSomeGoal is true and reachAllGoal false.
void RopeManager::CheckReachAllGoal() {
    reachAllGoal = false;
    reachSomeGoal = false;
    if (!levelController) return;
    const auto& goals = levelController->GetAllGoal();
    std::size_t count = 0;
    for (auto* g : goals)
        if (g && !g->destroyed() && g->beReached) ++count;
    // Decided before the sub-goals join the count, so a touched sub-goal cannot stand in for a
    // missing loot.
    reachAllGoal = count == goals.size();
    // A sub-goal touched now colours the arm like a loot does.
    for (auto* t : levelController->triggers)
        if (t && !t->destroyed() && t->myTrigger == triggered::SubGoal && t->beReached) ++count;
    reachSomeGoal = count > 0;
}

// Does nothing until all goals are reached. The waiting flag goes up before the hand skin's
// effect, which shuts out obstacle losses during the 0.8 seconds before ReachGoal.
void RopeManager::CheckReachGoal() {
    if (!reachAllGoal) return;
    isWaitForPullBack = true;
    if (J_TestPointer::Instance) J_TestPointer::Instance->isFollowFinger = false;
    if (world().ports().Get<IHandSkin>().CheckPlayEffectOnGoal())
        StartRoutine(DelayedReachGoal());
    else
        ReachGoal();
}

engine::Routine RopeManager::DelayedReachGoal() {
    co_await engine::Wait{0.8f};
    ReachGoal();
}

// The pull-back flag is set ahead of the early returns, so the arm comes home even when there is
// no live collider to carry.
void RopeManager::ReachGoal() {
    isPullBack = true;
    if (!col || col->destroyed()) return;
    const Vec2 hand = hand_ ? hand_->position2D() : EndPos();
    // The gap between hand and loot at the grab, kept so the loot does not jump onto the hand. A
    // hand at (3, 2) and loot at (2.5, 2) store (0.5, 0); with the hand later at (1, 2), the loot
    // is put at (0.5, 2).
    offset_ = hand - col->gameObject().position2D();
    TriggerBase* t = nullptr;
    if (!StealExtension::TryGetTriggerCompByCollider(col, t)) return;
    isGrabGoal_ = t->canGrab;
    // Off while PullBack_1 moves the hand; ResetRope switches it on again.
    if (HandControl::Instance) HandControl::Instance->SetSpring(false);
    world().ports().Get<ILevelSounds>().PlayReverseRope();
    world().ports().Get<ILevelSounds>().PlayCollect();
    SetTriggerObj(*t);
    SetTriggerActive();
}

void RopeManager::SetTriggerObj(TriggerBase& t) {
    // Keeps CheckAndAddNearbyGoals from picking up this goal a second time.
    t.beingPulled = true;
    t.SetReach(false);
}

void RopeManager::SetTriggerActive() {
    if (!levelController) return;
    const auto& goals = levelController->GetAllGoal();
    for (auto it = goals.rbegin(); it != goals.rend(); ++it)
        if (*it && !(*it)->destroyed()) SetSwitchTrigger((*it)->gameObject(), true, true);
}

// One step of the way home. The hand heads for the last wrap point, removes it on arrival and goes
// on to the one before, so it retraces the bends; with none left it heads for its resting place.
void RopeManager::PullBack_1() {
    if (!hand_) return;
    const Vec2 target = warpPoint.empty() ? endAwakePoint_ : warpPoint.back();
    const float modeFactor =
        world().ports().Get<ILevelFlow>().CurrentMode() == GameMode::LargeMap ? 2.f : 1.f;
    // The factors multiply: a speed of 10, a forced pull-back (1.5), a Large Map (2) and a step of
    // 0.02 seconds move the hand 0.6 units.
    const float step = pullBackSpeed * multiplierSpeed_ * modeFactor * world().time.deltaTime();
    const Vec2 pos = hand_->position2D();
    const Vec2 toTarget = target - pos;
    const float remaining = toTarget.Length();
    // Lands exactly on the target when a full step would reach or pass it, and the zero test
    // avoids dividing by no distance. With 2 units left and a step of 0.5, the hand covers a
    // quarter of the way.
    const Vec2 next =
        remaining <= step || remaining == 0.f ? target : pos + toTarget * (step / remaining);
    // Moved through the step rather than placed, so the hand is drawn gliding home.
    if (auto* body = hand_->GetComponent<engine::Rigidbody2D>(); body && body->simulated())
        body->MovePosition(next);
    else
        hand_->SetPosition(engine::Vec3{next, 0.f});
    if (isGrabGoal_) {
        // The loot gets the computed position, because MovePosition takes effect when physics
        // steps and the hand may still report its old place.
        UpdateGoalPositions(next);
        CheckAndAddNearbyGoals();
    }
    if (Vec2::Distance(next, target) < REACH_DISTANCE) {
        if (!warpPoint.empty()) {
            warpPoint.pop_back();
        } else {
            ChangeLineColor(0, false);
            // Loot is reported once the hand is home with no wrap points left; a forced pull-back
            // reports none.
            if (col && !isForcePullback) CallTriggerObj(col, 0.f);
        }
    }
    // The guard watches the hand, not the target: a long straight leg is progress too.
    PullbackBugHandle(next);
}

// Loot picked up on the way is put at the same position as the first one, so the whole catch
// travels on one spot.
void RopeManager::UpdateGoalPositions(Vec2 hand) {
    const Vec2 at = hand - offset_;
    auto move = [&at](Collider2D* c) {
        if (c && !c->destroyed()) c->gameObject().SetPosition(at);
    };
    move(col);
    for (Collider2D* c : otherCol) move(c);
}

// Gathers further goals that come within PICK_UP_DISTANCE of the returning hand. It uses hand_
// unchecked, relying on the test at the top of PullBack_1.
void RopeManager::CheckAndAddNearbyGoals() {
    if (!levelController) return;
    const auto& goals = levelController->GetAllGoal();
    for (auto it = goals.rbegin(); it != goals.rend(); ++it) {
        TriggerBase* g = *it;
        // A goal already being pulled is passed over, so it joins the catch and plays its sound
        // once.
        if (!g || g->destroyed() || g->beingPulled || !g->canGrab) continue;
        if (Vec2::Distance(g->gameObject().position2D(), hand_->position2D()) >= PICK_UP_DISTANCE)
            continue;
        g->SetReach(false);
        g->beingPulled = true;
        if (auto* c = g->GetComponent<Collider2D>()) otherCol.push_back(c);
        world().ports().Get<ILevelSounds>().PlayCollect();
    }
}

// Watches for a stuck retreat. Time adds up while the hand stays within REACH_DISTANCE of oldPos;
// beyond TIME_HANDLE_BUG_PULL_BACK the level is sent a loss, so a blocked hand cannot hold up the
// game.
void RopeManager::PullbackBugHandle(Vec2 newPos) {
    if (tmpHandleBugPullBack > TIME_HANDLE_BUG_PULL_BACK) {
        ChangeLineColor(2, false);
        reachObstacle = true;
        if (J_TestPointer::Instance) J_TestPointer::Instance->isFollowFinger = false;
        if (levelController) levelController->SentResultTrigger(triggered::Lose, 0);
        // Restarted so that the loss is not sent again on the next step.
        tmpHandleBugPullBack = 0.f;
    } else if (Vec2::Distance(newPos, oldPos) > REACH_DISTANCE) {
        // The reference moves when the hand has gone far enough, so slow motion still adds up: at
        // 0.4 of REACH_DISTANCE per step in a straight line, the third step counts as progress.
        oldPos = newPos;
        tmpHandleBugPullBack = 0.f;
    } else {
        tmpHandleBugPullBack += world().time.deltaTime();
    }
}

void RopeManager::CallTriggerObj(Collider2D* c, float time) {
    if (!c) return;
    Debug(
        [&] { return "CallTriggerObj : " + c->gameObject().name() + " , " + c->gameObject().tag; });
    StartRoutine(TriggerObj(c, time));
}

// Needs a collider that is not null, which CallTriggerObj ensures. It may be destroyed during the
// wait, so that is tested afterwards.
engine::Routine RopeManager::TriggerObj(Collider2D* c, float time) {
    co_await engine::Wait{time};
    if (c->destroyed()) co_return;
    TriggerBase* t = nullptr;
    if (StealExtension::TryGetTriggerCompByCollider(c, t) && levelController) {
        Debug([&] { return "triggerBase ? " + t->gameObject().name(); });
        levelController->ReceiveTriggerBtHand(t);
    }
}

// Clearing beingPulled lets CheckAndAddNearbyGoals pick these goals up again in the next attempt.
void RopeManager::ResetTrigger() {
    if (!levelController) return;
    for (auto* g : levelController->GetAllGoal()) {
        if (!g || g->destroyed()) continue;
        g->beingPulled = false;
        g->beReached = false;
        SetSwitchTrigger(g->gameObject(), false, false);
    }
}

// Takes the rope back to an unbent, untouched state. It also gives the hand back to the finger and
// restores the spring, undoing what a loss or a grab switched off.
void RopeManager::ResetRope() {
    SetEnabled(false);
    ResetTrigger();
    warpPoint.clear();
    warpConnects.clear();
    reachObstacle = reachAllGoal = reachSomeGoal = false;
    lossSegment_ = {};
    isPullBack = isWaitForPullBack = isGrabGoal_ = false;
    tmpHandleBugPullBack = 0.f;
    if (hitPoint && startPoint) hitPoint->SetPosition(startPoint->position());
    otherCol.clear();
    if (HandControl::Instance) HandControl::Instance->SetSpring(true);
    if (J_TestPointer::Instance) J_TestPointer::Instance->isFollowFinger = true;
    SetEnabled(true);
    JDebug::SetMessage("Reset Rope");
    // Sent last, so listeners find the state already cleared.
    GameEvents::Emit("ropeReset");
}

// Brings the hand home without delivering loot. It raises the same flags as a grab and leaves the
// moving to PullBack_1, at 1.5 times the speed, while this routine checks each frame whether the
// hand has arrived.
engine::Routine RopeManager::ForcePullbackRoutine(engine::LineRenderer*) {
    // Raised before the pull-back starts, since PullBack_1 reads it on arrival to decide whether
    // to report the loot.
    isForcePullback = true;
    Debug([&] { return "warpPoint.Count : " + std::to_string(warpPoint.size()); });
    Debug([&] { return "wrap connect count : " + std::to_string(warpConnects.size()); });
    ResetTrigger();
    multiplierSpeed_ = 1.5f;
    isPullBack = true;
    isWaitForPullBack = true;
    J_TestPointer* pointer = J_TestPointer::Instance;
    if (pointer) {
        pointer->SetEnabled(false);
        pointer->isFollowFinger = false;
    }
    if (HandControl::Instance) HandControl::Instance->SetSpring(false);
    world().ports().Get<ILevelSounds>().PlayReverseRope();
    co_await engine::EndOfFrame{};
    // Without a hand the wait ends at once.
    while (hand_ && Vec2::Distance(hand_->position2D(), endAwakePoint_) >= REACH_DISTANCE)
        co_await engine::EndOfFrame{};
    // Lowered before the pointer follows the finger again, so the next physics step no longer
    // drags the hand home.
    isPullBack = false;
    isWaitForPullBack = false;
    multiplierSpeed_ = 1.f;
    if (pointer) pointer->isFollowFinger = true;
    if (HandControl::Instance) HandControl::Instance->Reset();
    if (pointer) pointer->PullbackAutoMoveEnd(endAwakePoint_);
    if (HandControl::Instance) HandControl::Instance->SetSpring(true);
    co_await engine::EndOfFrame{};
    JDebug::SetMessage("ForcePullbackRoutine complete");
    isForcePullback = false;
}

// Drawing follows the hand as it is shown (between its last two physics steps, Rigidbody2D
// interpolation), and so does the loot it carries; the judging in FixedUpdate keeps to the
// simulated pose.
void RopeManager::LateUpdate() {
    if (world().ports().Get<IGameScreen>().SceneState() != GameSceneState::OnGameplay) return;
    line_.MoveEnd(EndPos());
    // Replaces the loot positions written in the physics step, using the same grab offset.
    if (isPullBack && isGrabGoal_ && hand_) UpdateGoalPositions(hand_->position2D());
}

// After a loss or a full set of goals the colour is left alone, so the obstacle colour or a flash
// is not painted over.
void RopeManager::RenderRope_1() {
    if (!reachAllGoal && !reachObstacle) ChangeLineColor(reachSomeGoal ? 3 : 0, false);
    // DrawBent does not write point 0: it relies on the start that an earlier DrawStraight left
    // there.
    if (!warpPoint.empty())
        line_.DrawBent(warpConnects, EndPos());
    else
        line_.DrawStraight(StartPos(), EndPos());
}

// An index outside the list is logged and leaves the line as it is.
void RopeManager::ChangeLineColor(int index, bool isPlayEffect) {
    if (index < 0 || index >= static_cast<int>(lineColorList.size())) {
        JDebug::SetWarningMessage("RopeManager: no line colour " + std::to_string(index));
        return;
    }
    const engine::Color c = lineColorList[index];
    line_.Paint(c);
    if (isPlayEffect) {
        // Two flashes at once would paint over each other by turns.
        if (flash_) StopRoutine(flash_);
        flash_ = StartRoutine(FlashLineColor(c));
    }
    // Comes after the plain paint, so that a gradient, when one is set, is what the normal state
    // shows.
    if (index == 0 && !lineColorGradient.empty()) SetLineGradient(lineColorGradient);
}

// Each pass fades from the base colour towards the target and the next jumps back to the start.
engine::Routine RopeManager::FlashLineColor(engine::Color to) {
    for (int pass = 0; pass < FLASH_PASSES; ++pass) {
        for (float t = 0.f; t < FLASH_TIME;) {
            line_.Paint(engine::Color::Lerp(baseLineColor, to, t / FLASH_TIME));
            co_await engine::NextFrame{};
            t += world().time.deltaTime();
        }
    }
    // The loop ends before the blend reaches 1, so the exact colour is painted here.
    line_.Paint(to);
    flash_ = {};
}

void RopeManager::SetLineGradient(const std::vector<engine::Color>& colorList) {
    if (!line_.PaintGradient(colorList))
        JDebug::SetWarningMessage("RopeManager: a line gradient needs two colours or more");
}

// Changes the list alone; the line shows the colour at the next ChangeLineColor(0).
void RopeManager::SetLineColorToBase() {
    if (!lineColorList.empty()) lineColorList[0] = baseLineColor;
}

// With the list empty, ChangeLineColor(0) stops at the plain colour; the black lasts until the
// next paint.
void RopeManager::ResetLineGradient() {
    lineColorGradient.clear();
    line_.Paint(engine::Color{0, 0, 0, 1});
}

void RopeManager::SetLineMaterial(const engine::Material& material) {
    line_.SetTiledMaterial(material);
}

void RopeManager::ResetLineMaterial() {
    line_.SetMaterial(baseLineMaterial);
}
