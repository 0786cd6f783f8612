#include "src/levelplay/presentation/UITextPlay.h"

#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

void UITextPlay::Reflect(engine::FieldVisitor& v) {
    v.Ref("text", text);
    v.Field("messages", messages);
    v.Ref("panel", panel);
}

void UITextPlay::Awake() {
    if (!text) text = GetComponent<engine::TextRenderer>();
}

void UITextPlay::PlayText(float time) {
    if (IsPlaying() || messages.empty() || !(time > 0.f)) return;
    timePerMessage_ = time / static_cast<float>(messages.size());
    myRoutine_ = StartRoutine(Play());
}

void UITextPlay::DisableText(bool isDisable) {
    // A hidden text ends its play: the next PlayText starts from the first message again
    // (a watcher restarted during its warning counts down from 3 again).
    if (isDisable) StopRoutine(myRoutine_);
    if (text) text->SetEnabled(!isDisable);
    if (panel && !panel->IsDestroyed()) panel->SetActive(!isDisable);
}

engine::Routine UITextPlay::Play() {
    for (const std::string& m : messages) {
        if (text) {
            text->text = m;
            engine::Object& o = text->gameObject();
            pop_.Kill(true);  // back to its own size before it is measured
            const engine::Vec2 size = o.localScale();
            o.SetLocalScale(size * POP_FROM);
            pop_ = engine::Tweens::Scale(o, size, POP_TIME).SetEase(engine::Ease::OutBack);
        }
        co_await engine::Wait{timePerMessage_};
    }
    myRoutine_ = {};
}
