/*
 * Shows reward toasts one at a time on an overlay that it builds itself. ShowCurrency turns an
 * amount into text and icon and passes them to ShowMessage, which finds or makes the component and
 * queues the toast. One Play routine then empties the queue, waiting before each toast until
 * CanShow agrees, and Fade drives the strip's transparency. The overlay pointers are set in Awake,
 * so a toast may be queued only on the instance that registered as the singleton.
 */
#include "src/rewards/RewardFeedback.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeImage.h"
#include "engine/ui/Text.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IFullScreenAdState.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/economy/CurrencyTypeNames.h"
#include "src/economy/ExtensionCurrency.h"
#include "src/economy/LoadItemResources.h"

namespace {

constexpr const char* kObjectName = "RewardFeedback";

/// A child element of `parent` placed by `anchorMin`..`anchorMax` and the offsets.
engine::RectTransform& AddElement(engine::Object& parent, const char* name, engine::Vec2 anchorMin,
                                  engine::Vec2 anchorMax) {
    engine::Object& o = parent.world().CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    return rt;
}

}  // namespace

void RewardFeedback::ShowMessage(engine::World& world, std::string text, std::string icon) {
    RewardFeedback* feedback = Instance();
    // The singleton serves one world only. If another world holds it, the component made here does
    // not become Instance(), and the toast is dropped with an error, because its own overlay was
    // never built.
    if (!feedback || &feedback->world() != &world) {
        engine::Object& o = world.CreateObject(kObjectName);
        world.DontDestroyOnLoad(o);
        feedback = &o.AddComponent<RewardFeedback>();
        if (Instance() != feedback) {
            JDebug::SetErrorMessage("RewardFeedback: another world holds the toasts; \"" + text +
                                    "\" not shown");
            return;
        }
    }
    feedback->Queue({std::move(text), std::move(icon)});
}

void RewardFeedback::ShowCurrency(engine::World& world, CurrencyType type, std::int64_t amount) {
    const DataCurrency* item = LoadItemResources::Instance().GetCurrencyItem(type);
    ShowMessage(world, CurrencyText(type, amount), item ? item->icon : "");
}

// Zero takes the plus sign too, giving "+0 Coins".
std::string RewardFeedback::CurrencyText(CurrencyType type, std::int64_t amount) {
    // A negative amount keeps its own sign ("-5 Coins", never "+-5 Coins").
    return (amount >= 0 ? "+" : "") + ExtensionCurrency::GroupedInteger(amount) + " " +
           CurrencyName(type);
}

std::string RewardFeedback::CurrencyName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin:
            return "Coins";
        case CurrencyType::Eraser:
            return "Eraser";
        case CurrencyType::SlowTime:
            return "Slow Time";
        case CurrencyType::AutoMove:
            return "Auto Move";
        default:
            return CurrencyTypeName(type);
    }
}

void RewardFeedback::Awake() {
    // An instance that fails to register builds nothing and keeps null pointers, which is why
    // Alpha, LabelText and IconShown test theirs.
    if (!RegisterSingleton()) return;
    engine::Object& root = gameObject();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.referenceResolution = {1080.f, 1920.f};
    canvas.matchWidthOrHeight = 0.5f;

    // The strip: 620 x 130 around 72 % of the screen's height, black at 75 %.
    engine::RectTransform& panel = AddElement(root, "Panel", {0.5f, 0.72f}, {0.5f, 0.72f});
    // Both anchors are the same point, so the size delta is the strip's full size.
    panel.SetSizeDelta({620.f, 130.f});
    auto& strip = panel.gameObject().AddComponent<engine::Image>();
    strip.shape = engine::SpriteShape::RoundRect;
    strip.cornerRadius = 40.f;
    strip.color = {0.f, 0.f, 0.f, 0.75f};
    strip.outline = {1.f, 1.f, 1.f, 0.14f};
    strip.outlineWidth = 3.f;
    strip.raycastTarget = false;
    // The group fades strip, icon and label together, and starts at 0 so that nothing shows before
    // the first toast.
    group = &panel.gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    engine::Object& panelObject = panel.gameObject();
    engine::RectTransform& iconRect = AddElement(panelObject, "Icon", {0.f, 0.5f}, {0.f, 0.5f});
    iconRect.SetAnchoredPosition({70.f, 0.f});
    iconRect.SetSizeDelta({96.f, 96.f});
    icon = &iconRect.gameObject().AddComponent<engine::ShapeImage>();
    icon->raycastTarget = false;
    iconRect.gameObject().SetActive(false);

    // The label stretches over the strip less its margins: 620 - 125 - 20 leaves 475 units, with
    // the wide margin on the left for the icon. The margins stay the same when a toast has no
    // icon.
    engine::RectTransform& labelRect = AddElement(panelObject, "Label", {0.f, 0.f}, {1.f, 1.f});
    labelRect.SetOffsetMin({125.f, 0.f});
    labelRect.SetOffsetMax({-20.f, 0.f});
    label = &labelRect.gameObject().AddComponent<engine::Text>();
    label->fontSize = 56.f;
    // Text that is too long for one line may shrink from 56 down to 28, since wrapping is off.
    label->autoSize = true;
    label->minSize = 28.f;
    label->maxSize = 56.f;
    label->wrap = false;
    label->bold = true;
    label->alignment = engine::TextAlign::Center;
    label->verticalAlignment = engine::VerticalAlign::Middle;
    label->color = {1.f, 1.f, 1.f, 1.f};
    label->shadowColor = {0.f, 0.f, 0.f, 0.5f};
    label->raycastTarget = false;
}

float RewardFeedback::Alpha() const {
    return group ? group->alpha() : 0.f;
}

const std::string& RewardFeedback::LabelText() const {
    static const std::string none;
    return label ? label->text : none;
}

std::string RewardFeedback::IconShown() const {
    return icon && icon->gameObject().activeSelf() ? icon->prefab() : "";
}

void RewardFeedback::Queue(Toast toast) {
    pending.push_back(std::move(toast));
    // A running routine picks the new toast up by itself; a second one would fade the same group
    // at the same time. The push comes first because Play ends at once on an empty queue.
    if (!IsRunning(playRoutine)) playRoutine = StartRoutine(Play());
}

// Asked only before a toast starts: one already on screen plays to its end even if focus is lost.
bool RewardFeedback::CanShow() const {
    return !world().ports().Get<IFullScreenAdState>().IsFullScreenAdActive() && world().hasFocus();
}

void RewardFeedback::SetIcon(const std::string& name) {
    // The last toast's icon never stays: no icon hides the element.
    const bool shown = !name.empty() && icon->SetPrefab(name);
    // A name that SetPrefab refuses ends here like an empty one, and the toast shows its text
    // alone.
    if (!shown) icon->SetPrefab("");
    icon->gameObject().SetActive(shown);
}

// A toast takes at least 0.15 + 1.35 + 0.25 = 1.75 real seconds, so three in a row need about
// 5.25.
engine::Routine RewardFeedback::Play() {
    while (!pending.empty()) {
        co_await engine::WaitUntil{[this] { return CanShow(); }};
        // Taken after the wait, so a toast held back by an ad still counts in PendingCount. It is
        // moved into a local because pop_front destroys the element.
        Toast toast = std::move(pending.front());
        pending.pop_front();
        label->text = toast.text;
        SetIcon(toast.icon);
        world().ports().Get<ILevelSounds>().PlayCollect();
        co_await Fade(0.f, 1.f, FADE_IN_SEC);
        co_await engine::WaitRealtime{HOLD_SEC};
        co_await Fade(1.f, 0.f, FADE_OUT_SEC);
    }
}

engine::Routine RewardFeedback::Fade(float from, float to, float seconds) {
    group->SetAlpha(from);
    float elapsed = 0.f;
    while (elapsed < seconds) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the fade going while game time is slowed or stopped.
        elapsed += world().time.unscaledDeltaTime();
        // In the fade-in, 0.05 s of 0.15 s gives alpha 0.33; the clamp stops a long frame from
        // overshooting `to`.
        group->SetAlpha(from + (to - from) * std::clamp(elapsed / seconds, 0.f, 1.f));
    }
    // Sets the exact end value, also when `seconds` is 0 and the loop never runs.
    group->SetAlpha(to);
}
