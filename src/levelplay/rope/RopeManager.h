#pragma once
// The thief's stretching arm: a line from the shoulder (startPoint) to the hand (endPoint)
// that bends around the scenery (the wrap geometry is RopePath's). The rope judges what the
// arm touches: goals along the drawn line are reached, an obstacle met once the arm is bent
// loses the attempt. It pulls the hand (and the loot) home when the finger lifts with every
// goal reached, and paints the line (through RopeLine) in the colour of its state:
//   0 normal, 1 hand on a goal, 2 obstacle touched or pull-back stuck, 3 some goals reached.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "src/levelplay/rope/RopeLine.h"
#include "src/levelplay/rope/RopePath.h"

namespace engine {
class Collider2D;
class LineRenderer;
}  // namespace engine
class LevelController;
class TriggerBase;

class RopeManager : public engine::Component {
    ZORVIK_COMPONENT(RopeManager)
  public:
    /// The level's rope (not owned), set when it is created.
    static inline RopeManager* Instance = nullptr;

    void Reflect(engine::FieldVisitor& v) override;
    /// Both ends set, the three line colours, a pull-back speed, and known layers to wrap on.
    void Validate(engine::Faults& faults) const override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ~RopeManager() override;

    /// Back to a straight, idle rope.
    void ResetRope();
    /// The finger lifted with the hand on a goal: pull back when every goal is reached.
    void CheckReachGoal();
    /// Recomputes reachAllGoal and reachSomeGoal from the registered goals.
    void CheckReachAllGoal();
    /// After `time` seconds (game time) hands `c`'s trigger to the level controller.
    void CallTriggerObj(engine::Collider2D* c, float time);
    /// Paints the line in state `index`; with `isPlayEffect` it flashes from the base colour.
    void ChangeLineColor(int index, bool isPlayEffect);
    /// Rebuilds ropePoint_: start, wrap points, end.
    void RestRopePoint();
    /// Pulls the hand home with no result (automatic move); `lineRenderer` is not used.
    engine::Routine ForcePullbackRoutine(engine::LineRenderer* lineRenderer = nullptr);
    void RenderRope_1();
    void PullBack_1();

    // Looks for hand skins.
    /// Colour keys spread evenly over the line (at least two colours).
    void SetLineGradient(const std::vector<engine::Color>& colorList);
    void SetLineColorToBase();
    void ResetLineGradient();
    /// The line's material; its texture is tiled along the line.
    void SetLineMaterial(const engine::Material& material);
    void ResetLineMaterial();

    /// A leg of the bent arm: leg `index` of its path (shoulder, the wrap points kept, hand;
    /// 0: the shoulder's leg), from `from` to `to` (the hand when `toHand`).
    struct ArmSegment {
        int index = -1;
        engine::Vec2 from, to;
        bool toHand = false;
    };
    /// The leg that met an obstacle in this attempt (index -1: the arm has not lost).
    const ArmSegment& lossSegment() const { return lossSegment_; }
    /// Where that leg is now (the hand's leg follows the last wrap point and the drawn hand);
    /// false when there is none.
    bool LossSegmentEnds(engine::Vec2& from, engine::Vec2& to) const;

    /// The mask of the wrap rays (layers named in `mask`).
    std::uint32_t layerMask() const { return mask_; }

    static constexpr float TIME_HANDLE_BUG_PULL_BACK = 3.f;
    /// Pull-back targets closer than this count as reached (world units).
    static constexpr float REACH_DISTANCE = 0.1f;
    /// At most this many wrap rays (and new points) per physics step.
    static constexpr int MAX_WRAP_RAYS = 16;
    /// Grab-able goals this close to the hand are picked up during a pull-back.
    static constexpr float PICK_UP_DISTANCE = 0.5f;
    /// The colour flash: seconds per pass and passes.
    static constexpr float FLASH_TIME = 0.4f;
    static constexpr int FLASH_PASSES = 2;

    // Editor values (objects owned by the scene).
    engine::Object* startPoint = nullptr;
    engine::Object* endPoint = nullptr;
    engine::Object* hitPoint = nullptr;
    std::vector<engine::Color> lineColorList;
    float pullBackSpeed = 10.f;
    /// Layer names the rope wraps around (scenery and obstacles, never the hand).
    std::vector<std::string> mask;

    // State.
    std::vector<engine::Vec2> warpPoint;
    std::vector<engine::Vec2> warpConnects;
    std::vector<engine::Color> lineColorGradient;
    engine::Color baseLineColor;
    bool isPullBack = false;
    bool isWaitForPullBack = false;
    bool isForcePullback = false;
    bool reachAllGoal = false;
    bool reachSomeGoal = false;
    bool reachObstacle = false;
    engine::Collider2D* col = nullptr;
    std::vector<engine::Collider2D*> otherCol;
    float tmpHandleBugPullBack = 0.f;
    LevelController* levelController = nullptr;

  private:
    void PullBackCheck();
    void CheckThroughColliderObj();
    void CheckWarpConnects();
    /// Judges every collider on the unmasked segment, farthest first; true at an obstacle.
    bool IsHitsCheckObstacle(engine::Vec2 startPos, engine::Vec2 endPos, int leg);
    /// The leg from the last wrap point to the hand.
    ArmSegment LastLeg() const;
    engine::Routine TriggerObj(engine::Collider2D* c, float time);
    engine::Routine DelayedReachGoal();
    engine::Routine FlashLineColor(engine::Color to);
    void ReachGoal();
    /// The grabbed goal is on its way home.
    void SetTriggerObj(TriggerBase& t);
    void SetTriggerActive();
    void ResetTrigger();
    void CheckReverse_1();
    /// True (and the loss started) when `coll` is an obstacle the bent arm loses on; `leg` is
    /// where the arm met it.
    bool IsObstacle_1(engine::Collider2D* coll, const ArmSegment& leg);
    bool IsGoal(engine::Collider2D* coll);
    void SetSwitchTrigger(engine::Object& obj, bool isSet, bool isKeep);
    void CheckNextPoint_1();
    bool IsObstacleCheck(const engine::RaycastHit2D& hit);
    bool IsAddWarpPoint(const engine::RaycastHit2D& hit);
    void RecheckWarpPoint();
    void WarpConnect();
    /// Carried goals where the hand at `hand` holds them.
    void UpdateGoalPositions(engine::Vec2 hand);
    void CheckAndAddNearbyGoals();
    void PullbackBugHandle(engine::Vec2 newPos);
    engine::Vec2 EndPos() const;
    engine::Vec2 StartPos() const;

    engine::Object* hand_ = nullptr;
    engine::Vec2 endAwakePoint_;
    std::vector<engine::Vec2> ropePoint_;
    RopePath path_{warpPoint, warpConnects};
    RopeLine line_;
    engine::Material baseLineMaterial;
    engine::RoutineHandle flash_;
    ArmSegment lossSegment_;
    bool isGrabGoal_ = false;
    engine::Vec2 offset_;
    std::uint32_t mask_ = 0;
    float widthWrapPointCheck_ = 0.f;
    engine::Vec2 oldPos;
    float multiplierSpeed_ = 1.f;
};
