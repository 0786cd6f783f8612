/*
 * Works out whether a mode is open and dresses its button to match. Init leads to SetBtn, which
 * settles on the locked or the clear overlay, or hands a freshly unlocked mode to PlayUnlock. In
 * that case the button stays locked until the end of the sequence opens it and informs the unlock
 * manager. SetInteractable replaces whatever look is showing without consulting the lock.
 */
#include "src/ui/levelselect/UIBtnModeSelect.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/common/JDebug.h"
#include "src/levels/GameMode.h"
#include "src/levels/ModeUnlockManager.h"

namespace {

constexpr engine::EnumName kModeNames[] = {
    {"Normal", 0}, {"Hard", 1}, {"Expert", 2}, {"LargeMap", 3}};

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void UIBtnModeSelect::Reflect(engine::FieldVisitor& v) {
    v.Enum("gameMode", gameMode, kModeNames);
    v.Ref("blindImg", blindImg);
    v.Ref("lockedLook", lockedLook);
    v.Field("lockColor", lockColor);
    v.Field("animVec", animVec);
}

engine::Button* UIBtnModeSelect::MyBtn() {
    if (!myBtn_) myBtn_ = GetComponent<engine::Button>();
    return myBtn_;
}

void UIBtnModeSelect::Init() {
    if (!image_) image_ = GetComponent<engine::Image>();
    SetBtn();
}

void UIBtnModeSelect::SetBtn() {
    ModeUnlockManager* unlock = ModeUnlockManager::instance;
    // With no manager only Normal counts as open. For any other mode a true result therefore also
    // proves that the manager exists, which the call to IsValueChangeSave below relies on.
    tmpIsUnlocked_ = gameMode == GameMode::Normal || (unlock && unlock->IsUnlocked(gameMode));
    const std::string name(GameModeName(gameMode));
    JDebug::SetMessage("UIBtnModeSelect-" + name + " - " + BoolText(tmpIsUnlocked_));
    if (gameMode == GameMode::Normal) {
        ShowOverlay(Overlay::Clear);
        isUnlocked_ = true;
        return;
    }
    // Locked is the starting point for every mode but Normal. It stays for a closed mode, and also
    // during the unlock animation, so IsUnlocked answers false until the shakes are over.
    ShowOverlay(Overlay::Locked);
    isUnlocked_ = false;
    if (!tmpIsUnlocked_) return;
    const bool justUnlocked = unlock->IsValueChangeSave(gameMode);
    JDebug::SetMessage("UIBtnModeSelect-" + name + " - Onchange - " + BoolText(justUnlocked));
    if (justUnlocked) {
        PlayUnlock();
        return;
    }
    ShowOverlay(Overlay::Clear);
    isUnlocked_ = true;
}

void UIBtnModeSelect::PlayUnlock() {
    mySequence_.Kill();
    // A shake killed midway can leave the object at an odd size, and the new one should start from
    // full size.
    gameObject().SetLocalScale({1.f, 1.f});
    // Builds a new tween on each call, as the sequence needs two separate shakes.
    auto shake = [this] {
        return engine::Tweens::ShakeScale(gameObject(), kShakeSeconds, {animVec.x, animVec.y},
                                          /*vibrato=*/10, /*randomness=*/90.f, /*fadeOut=*/true)
            .SetEase(engine::Ease::OutBounce);
    };
    engine::Sequence s = engine::Tweens::NewSequence(world());
    // The wait of 0.5 s and two shakes of 1 s put the callback 2.5 s after the start. The manager
    // is told only there, so a sequence that is cut short changes nothing in it.
    s.AppendInterval(kUnlockDelay).Append(shake()).Append(shake()).AppendCallback([this] {
        ShowOverlay(Overlay::Dimmed);
        isUnlocked_ = true;
        if (ModeUnlockManager* unlock = ModeUnlockManager::instance) {
            unlock->SetOnChangeUnlocked(gameMode, false);
            unlock->UnlockedMode(gameMode);
        }
    });
    // The callback uses this component, so the sequence is tied to the object and must not outlive
    // it.
    s.SetLink(&gameObject());
    mySequence_ = s;
}

void UIBtnModeSelect::SetInteractable(bool value) {
    if (engine::Button* b = MyBtn()) b->interactable = value;
    ShowOverlay(value ? Overlay::Dimmed : Overlay::Hidden);
}

void UIBtnModeSelect::ShowOverlay(Overlay look) {
    // Without an overlay image the locked picture is left as it is, too.
    if (!blindImg) return;
    blindImg->gameObject().SetActive(look != Overlay::Hidden);
    if (lockedLook) lockedLook->SetActive(look == Overlay::Locked);
    switch (look) {
        case Overlay::Locked:
            blindImg->color = lockColor;
            break;
        case Overlay::Clear:
            blindImg->color = {0.f, 0.f, 0.f, 0.f};
            break;
        case Overlay::Dimmed:
            blindImg->color = colorSelected_;
            break;
        case Overlay::Hidden:
            break;
    }
}
