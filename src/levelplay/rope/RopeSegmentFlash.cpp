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
    _line = GetComponent<engine::LineRenderer>();
    if (_line) {
        _line->SetPositionCount(0);
        _line->SetColorGradient(engine::Gradient::TwoColor(color, color));
    }
}

bool RopeSegmentFlash::IsLit() const {
    return _line && _line->positionCount() == 2;
}

void RopeSegmentFlash::LateUpdate() {
    if (!_line) return;
    const RopeManager* rope = RopeManager::Instance;
    engine::Vec2 from, to;
    if (!rope || !rope->LossSegmentEnds(from, to)) {
        _leg = -1;
        _line->SetPositionCount(0);
        return;
    }
    const int leg = rope->lossSegment().index;
    if (leg != _leg) _t = 0.f;  // each new loss starts lit
    _leg = leg;
    const float p = period > 0.f ? period : 0.125f;
    const bool lit = std::fmod(_t, p) < p * onShare;
    _t += world().time.deltaTime();
    if (!lit) {
        _line->SetPositionCount(0);
        return;
    }
    _line->SetPositionCount(2);
    _line->SetPosition(0, from);
    _line->SetPosition(1, to);
}
