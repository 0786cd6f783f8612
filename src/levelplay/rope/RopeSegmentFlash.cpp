/*
 * Redraws a two-point line each frame from the rope's loss segment, or empties it when there is no
 * loss or the flash is in its dark part. The point count doubles as the lit state that IsLit
 * reads.
 */
#include "src/levelplay/rope/RopeSegmentFlash.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "src/levelplay/rope/RopeManager.h"

void RopeSegmentFlash::Reflect(engine::FieldVisitor& v) {
    v.Field("color", color);
    v.Field("period", period);
    v.Field("onShare", onShare);
}

void RopeSegmentFlash::Awake() {
    line_ = GetComponent<engine::LineRenderer>();
    if (line_) {
        line_->SetPositionCount(0);
        line_->SetColorGradient(engine::Gradient::TwoColor(color, color));
    }
}

bool RopeSegmentFlash::IsLit() const {
    return line_ && line_->positionCount() == 2;
}

void RopeSegmentFlash::LateUpdate() {
    if (!line_) return;
    const RopeManager* rope = RopeManager::Instance;
    engine::Vec2 from, to;
    if (!rope || !rope->LossSegmentEnds(from, to)) {
        // Forgetting the leg lets a later loss on the same leg count as new.
        leg_ = -1;
        line_->SetPositionCount(0);
        return;
    }
    const int leg = rope->lossSegment().index;
    if (leg != leg_) t_ = 0.f;  // each new loss starts lit
    leg_ = leg;
    const float p = period > 0.f ? period : 0.125f;
    // With the defaults, 0.125 * 0.6 gives 0.075 s lit and 0.05 s dark. The test comes before the
    // time is added, so a new loss is judged at time 0.
    const bool lit = std::fmod(t_, p) < p * onShare;
    t_ += world().time.deltaTime();
    if (!lit) {
        line_->SetPositionCount(0);
        return;
    }
    line_->SetPositionCount(2);
    line_->SetPosition(0, from);
    line_->SetPosition(1, to);
}
