/*
 * Formats a number of seconds and puts it on a text renderer, choosing the colour by the warning
 * limit. Awake has to run first, as it records the normal colour restored above that limit.
 */
#include "src/levelplay/presentation/TimeDisplayBase.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

void TimeDisplayBase::Reflect(engine::FieldVisitor& v) {
    v.Ref("text", text);
    v.Field("warnSeconds", warnSeconds);
    v.Field("warnColor", warnColor);
}

void TimeDisplayBase::Awake() {
    if (!text) text = GetComponent<engine::TextRenderer>();
    if (text) baseColor_ = text->color;
}

std::string TimeDisplayBase::GetTimeString(int time) {
    time = std::max(0, time);
    char buf[16];
    // 90 gives "01:30"; minutes do not roll over into hours, so 3600 gives "60:00".
    std::snprintf(buf, sizeof buf, "%02d:%02d", Min(time), Sec(time));
    timeText_ = buf;
    return timeText_;
}

void TimeDisplayBase::UpdateTime(int seconds) {
    const std::string shown = GetTimeString(seconds);
    if (!text) return;
    text->text = shown;
    const bool warn = seconds <= warnSeconds;
    text->color = warn ? warnColor : baseColor_;
    if (warn && seconds > 0) {
        // Completing the old punch returns the text to its own scale before the next one starts
        // from it.
        beat_.Kill(true);
        beat_ = engine::Tweens::PunchScale(text->gameObject(), {0.25f, 0.25f}, 0.35f, 4, 0.5f);
    }
}
