/*
 * Plays a pop, rise and fade on a borrowed text label as one sequence. Bind records the resting
 * place, Show resets the label and builds the sequence, and its last step calls Rest. Hide does
 * the same reset early, after killing the sequence, so each run starts from the same pose.
 */
#include "src/ui/screens/ChangeLabel.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kPopFrom = 0.6f;

}  // namespace

std::string ChangeLabel::TextOf(std::int64_t difference) {
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

void ChangeLabel::Bind(engine::Text* label) {
    // Runs before label_ changes, so the previous label goes back to its own resting place.
    Hide();
    label_ = label;
    if (!label_) return;
    if (auto* rt = label_->GetComponent<engine::RectTransform>()) rest_ = rt->anchoredPosition();
    label_->gameObject().SetActive(false);
}

void ChangeLabel::Hide() {
    // Killed first, or a running tween could overwrite the pose that Rest sets.
    anim_.Kill();
    Rest();
}

void ChangeLabel::Rest() {
    if (!label_ || label_->destroyed()) return;
    engine::Object& o = label_->gameObject();
    if (auto* rt = label_->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(rest_);
    o.SetLocalScale({1.f, 1.f});
    o.SetActive(false);
}

void ChangeLabel::Show(const std::string& text, engine::Color color) {
    if (!label_ || label_->destroyed()) return;
    Hide();
    engine::Text* label = label_;
    engine::Object& o = label->gameObject();
    label->text = text;
    // Also restores the alpha that an earlier fade took down to 0.
    label->color = color;
    o.SetLocalScale({kPopFrom, kPopFrom});
    o.SetActive(true);
    engine::World& world = o.world();
    anim_ = engine::Tweens::NewSequence(world);
    anim_.Append(engine::Tweens::Scale(o, 1.f, kPopSeconds).SetEase(engine::Ease::OutBack));
    if (auto* rt = label->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 from = rest_, to = rest_ + engine::Vec2{0.f, kRise};
        // Inserted at 0, so the rise runs alongside the pop instead of after it.
        anim_.Insert(0.f,
                     engine::Tweens::To(
                         o, [rt] { return rt->anchoredPosition(); },
                         [rt](engine::Vec2 p) { rt->SetAnchoredPosition(p); }, to, kRiseSeconds)
                         .SetEase(engine::Ease::OutQuad));
        rt->SetAnchoredPosition(from);
    }
    // The fade starts at 0.45 s and lasts 0.9 - 0.45 = 0.45 s, ending together with the rise.
    anim_.Insert(kFadeDelaySeconds, engine::Tweens::Fade(
                                        o, [label] { return label->color; },
                                        [label](engine::Color c) { label->color = c; }, 0.f,
                                        kRiseSeconds - kFadeDelaySeconds));
    anim_.AppendCallback([this] { Rest(); });
    anim_.SetLink(&o);
}
