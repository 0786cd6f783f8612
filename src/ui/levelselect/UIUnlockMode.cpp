/*
 * Drives a pop-up that is held back by a minimum interval and answered with one of two buttons.
 * OpenPanel compares the clock with lastTimeShow, stores the new time, writes the text and hands
 * over to ActivePanel, which switches the objects and plays the grow-in sequence. Both button
 * handlers close through ActivePanel before they report the choice as an event. Start has to load
 * lastTimeShow before the first OpenPanel, or the interval kept from an earlier run is not
 * respected.
 */
#include "src/ui/levelselect/UIUnlockMode.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GameMode.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/save/JSaveCore.h"

void UIUnlockMode::Reflect(engine::FieldVisitor& v) {
    v.Ref("panel", panel);
    v.Ref("text", text);
    v.Ref("acceptBtn", acceptBtn);
    v.Ref("denyBtn", denyBtn);
    v.Ref("mainPanel", mainPanel);
    v.Ref("bg", bg);
    v.Ref("groupBnt", groupBnt);
}

void UIUnlockMode::Awake() {
    if (acceptBtn) accept_ = acceptBtn->onClick.Connect([this] { OnClickAccept(); });
    if (denyBtn) deny_ = denyBtn->onClick.Connect([this] { OnClickDeny(); });
}

void UIUnlockMode::Start() {
    lastTimeShow = JSaveCore::Load(keyLastTimeShow, DateTime::MinValue());
}

GameMode UIUnlockMode::NextMode() const {
    return ModeUnlockManager::instance ? ModeUnlockManager::instance->GetNextMode()
                                       : GameMode::Normal;
}

std::string UIUnlockMode::TextFor(GameMode next) {
    std::string name(GameModeName(next));
    // std::tolower is undefined for negative char values, hence the unsigned char parameter. A
    // name "Hard" becomes "Challenge yourself in hard mode !".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "Challenge yourself in " + name + " mode !";
}

void UIUnlockMode::OpenPanel() {
    const DateTime now = DateTime::UtcNow();
    // A saved time ahead of the clock (the clock was set back) would hold the pop-up back
    // until that day: it counts as none.
    const bool ahead = lastTimeShow > now;
    // With 180 seconds and a last showing at 12:00:00, a call at 12:02:59 returns here and one at
    // 12:03:00 goes on.
    if (!ahead && now - lastTimeShow < std::chrono::seconds(nextTimeShow)) return;
    lastTimeShow = now;
    // Saved as the pop-up opens, not when it is answered, so the wait also holds if the game ends
    // while it is still showing.
    JSaveCore::Save(keyLastTimeShow, lastTimeShow);
    JDebug::SetMessage("UIUnlockMode OpenPanel");
    if (text) text->text = TextFor(NextMode());
    ActivePanel(true);
}

void UIUnlockMode::ClosePanel() {
    ActivePanel(false);
}

bool UIUnlockMode::IsOpen() const {
    return mainPanel && mainPanel->activeSelf();
}

void UIUnlockMode::ActivePanel(bool active) {
    JDebug::SetMessage(std::string("UIUnlockMode ActivePanel ") + (active ? "True" : "False"));
    // A sequence still growing the parts would keep writing scales and colour after this call has
    // switched them.
    mySequence_.Kill();
    if (groupBnt) groupBnt->SetActive(!active);
    engine::Object* parts[] = {bg ? &bg->gameObject() : nullptr, mainPanel, panel,
                               acceptBtn ? &acceptBtn->gameObject() : nullptr,
                               denyBtn ? &denyBtn->gameObject() : nullptr};
    for (engine::Object* o : parts)
        if (o) o->SetActive(active);
    GameEvents::Emit(active ? "panel_opened" : "panel_closed", {{"panel", "UnlockMode"}});
    // Closing has no animation: the parts are already hidden and the event is out.
    if (!active) return;
    engine::Sequence s = engine::Tweens::NewSequence(world());
    if (bg) {
        engine::Image* image = bg;
        image->color = {0.f, 0.f, 0.f, 0.f};
        s.Append(engine::Tweens::Fade(
            bg->gameObject(), [image] { return image->color; },
            [image](engine::Color c) { image->color = c; }, kBgAlpha, kFadeSeconds));
    }
    // The scale drops to zero at once, although the tween may start much later, so a part waiting
    // its turn stays invisible. With every reference set the steps run: fade 0 to 0.6 s, box to
    // 0.8 s, pause to 1.3 s, accept button to 1.5 s, deny button to 1.7 s.
    auto grow = [&s](engine::Object* o) {
        if (!o) return;
        o->SetLocalScale({0.f, 0.f});
        s.Append(engine::Tweens::Scale(*o, 1.f, SCALE_DURATION));
    };
    grow(panel);
    s.AppendInterval(kButtonsDelay);
    grow(acceptBtn ? &acceptBtn->gameObject() : nullptr);
    grow(denyBtn ? &denyBtn->gameObject() : nullptr);
    s.SetLink(&gameObject());
    mySequence_ = s;
}

void UIUnlockMode::OnClickAccept() {
    world().ports().Get<ILevelSounds>().ClickBtn();
    // Closing first puts "panel_closed" ahead of "unlock_mode_popup" in the events.
    ClosePanel();
    const GameMode next = NextMode();
    GameEvents::Emit("unlock_mode_popup", {{"accept", true}, {"mode", GameModeName(next)}});
    // Without a flow instance the pop-up still closes and reports the choice, but no level list is
    // opened.
    if (DataCollectScene* flow = DataCollectScene::Instance) flow->StartRoutine(flow->GoToLevels());
}

void UIUnlockMode::OnClickDeny() {
    world().ports().Get<ILevelSounds>().ClickBtn();
    ClosePanel();
    GameEvents::Emit("unlock_mode_popup", {{"accept", false}, {"mode", GameModeName(NextMode())}});
}
