/*
 * Dresses one card of the level list and loads its level when tapped. Init sets the whole card
 * from a level and a status and can be called again to give the same card another level, so it
 * drops the old tap connection and sets each look both on and off. SetSelectedLevel compares
 * against the level of the latest Init and so belongs after it. The pulse depends on both the
 * status and whether the object is active, so Init and OnEnable each bring it up to date, while
 * OnDisable stops it.
 */
#include "src/ui/levelselect/UICardLevel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/levels/DataCollectScene.h"

namespace {

// Activates the entry at the index and deactivates the others, skipping null ones. An index of -1
// matches none and hides them all.
void ShowOnly(const std::vector<engine::Object*>& looks, int shown) {
    for (int i = 0; i < static_cast<int>(looks.size()); ++i)
        if (looks[i]) looks[i]->SetActive(i == shown);
}

}  // namespace

void UICardLevel::Reflect(engine::FieldVisitor& v) {
    v.Ref("status", status);
    v.Ref("text", text);
    v.Ref("selected", selected);
    v.Ref("_myImg", myImg_);
    v.Field("cardSprites", cardSprites);
    v.Field("cardSpritesBottom", cardSpritesBottom);
    v.Field("cardSpritesOutline", cardSpritesOutline);
    v.RefList("overrideCardSprites", overrideCardSprites);
}

engine::Button* UICardLevel::Buttons() {
    if (!buttons_) buttons_ = GetComponent<engine::Button>();
    return buttons_;
}

void UICardLevel::Init(int index, int level, CardStatus cardStatus_) {
    indexCard = index;
    levelCard = level;
    cardStatus = cardStatus_;
    if (text) text->text = std::to_string(level);
    const int s = static_cast<int>(cardStatus);
    // A status outside the three still gets a defined card: the colours of Lock, but no override
    // picture, no number and no tap.
    const bool known = s >= 0 && s <= 2;
    ShowFace(known ? s : static_cast<int>(CardStatus::Lock));
    ShowOnly(overrideCardSprites, known ? s : -1);
    ShowNumber(known);
    if (status) status->SetActive(known);
    // Dropped before the status is looked at, because a card set up again as Lock would otherwise
    // keep reacting to taps.
    tap_.Disconnect();
    if (known && cardStatus != CardStatus::Lock)
        if (engine::Button* b = Buttons()) tap_ = b->onClick.Connect([this] { OnTap(); });
    UpdatePulse();
}

void UICardLevel::ShowFace(int look) {
    if (!myImg_) myImg_ = GetComponent<engine::Image>();
    if (!myImg_) return;
    // A list too short for the look leaves the image's present colour: with two colours, Lock (2)
    // changes nothing. The index is not checked for being negative, since Init passes 0 to 2 only.
    auto pick = [look](const std::vector<engine::Color>& colors, engine::Color fallback) {
        return look < static_cast<int>(colors.size()) ? colors[look] : fallback;
    };
    myImg_->color = pick(cardSprites, myImg_->color);
    myImg_->colorBottom = pick(cardSpritesBottom, myImg_->colorBottom);
    myImg_->outline = pick(cardSpritesOutline, myImg_->outline);
}

void UICardLevel::ShowNumber(bool show) {
    if (text) text->gameObject().SetActive(show);
    // Without its number the card shows its badge alone, larger, in the middle.
    auto* badge = status ? status->GetComponent<engine::RectTransform>() : nullptr;
    if (!badge) return;
    // The authored place is recorded once, before the first move. Read on a later call, it could
    // be the middle position set below, and the badge could not return to its corner.
    if (!badgePlace_)
        badgePlace_ = BadgePlace{badge->anchorMin(), badge->anchorMax(), badge->pivot(),
                                 badge->anchoredPosition()};
    const engine::Vec2 middle{0.5f, 0.5f};
    badge->SetAnchorMin(show ? badgePlace_->anchorMin : middle);
    badge->SetAnchorMax(show ? badgePlace_->anchorMax : middle);
    badge->SetPivot(show ? badgePlace_->pivot : middle);
    badge->SetAnchoredPosition(show ? badgePlace_->position
                                    : engine::Vec2{0.f, kNoNumberBadgeLift});
    status->SetLocalScale(show ? engine::Vec2{1.f, 1.f}
                               : engine::Vec2{kNoNumberBadgeScale, kNoNumberBadgeScale});
}

void UICardLevel::SetSelectedLevel(int levelSelected) {
    if (selected) selected->SetActive(levelSelected == levelCard);
}

void UICardLevel::OnTap() {
    // The click sounds even when there is no scene flow to load the level.
    world().ports().Get<ILevelSounds>().ClickBtn();
    if (DataCollectScene* flow = DataCollectScene::Instance) flow->LoadScene(levelCard);
}

void UICardLevel::OnEnable() {
    UpdatePulse();
}

void UICardLevel::OnDisable() {
    mySequence.Kill();
    // Killing the punch midway would leave the card at the size it had just reached, so full size
    // is restored.
    gameObject().SetLocalScale({1.f, 1.f});
}

void UICardLevel::UpdatePulse() {
    // A Playing card set up while hidden starts no pulse here; OnEnable calls again once it is
    // shown.
    const bool pulse = cardStatus == CardStatus::Playing && gameObject().activeInHierarchy();
    // The tween itself tells whether a pulse is running. When that already agrees with what is
    // wanted, nothing is done, so repeated calls neither restart the pulse nor stack a second one.
    if (pulse == static_cast<bool>(mySequence)) return;
    if (!pulse) {
        mySequence.Kill();
        gameObject().SetLocalScale({1.f, 1.f});
        return;
    }
    // Loops without end, so it is stopped by an explicit kill here or in OnDisable.
    mySequence = engine::Tweens::PunchScale(gameObject(), {kPulseScale, kPulseScale}, kPulseSeconds,
                                            /*vibrato=*/2, /*elasticity=*/0.8f)
                     .SetLoops(-1);
}
