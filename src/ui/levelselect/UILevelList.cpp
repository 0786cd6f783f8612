/*
 * Builds the scrolling list of level cards for one mode and keeps it positioned. Init drops the
 * old objects, instantiates groups with their cards and the placeholders between them, settles the
 * current card, then stacks everything by hand and jumps to the top. Later steps read what earlier
 * ones leave in cards, subGroup and nativeAds, so their order matters: stacking needs filled
 * groups, and both the visibility pass and the scroll target read the stacked positions. A delayed
 * routine then starts the scroll tween, while LateUpdate repeats the visibility pass each frame.
 */
#include "src/ui/levelselect/UILevelList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GameMode.h"
#include "src/levels/PersistentObjects.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/VersionControl.h"
#include "src/ui/levelselect/UICardLevel.h"

// Cleared only while it still points here: a list that woke later has already put itself in
// Instance and must stay reachable.
UILevelList::~UILevelList() {
    if (Instance == this) Instance = nullptr;
}

void UILevelList::Reflect(engine::FieldVisitor& v) {
    v.Field("cardTemplate", cardTemplate);
    v.Field("hardCardTemplate", hardCardTemplate);
    v.Field("placeholderTemplate", placeholderTemplate);
    v.Field("groupTemplate", groupTemplate);
    v.Ref("content", content);
    v.Ref("scrollRect", scrollRect);
    v.Ref("emptyNote", emptyNote);
    v.Field("isSkipNoneLevel", isSkipNoneLevel);
    v.Field("numRow", numRow);
    v.Field("numColumn", numColumn);
}

void UILevelList::Awake() {
    Instance = this;
    subGroup.clear();
}

void UILevelList::Start() {
    PersistentObjects::Ensure(world());
    if (DataCollectScene* flow = DataCollectScene::Instance) flow->isGoToLevels = false;
}

void UILevelList::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// With progress 4, level 5 is playing, levels 1 to 4 are passed and 6 upwards are locked. The sum
// is made in long long because adding 1 to the largest int would overflow.
CardStatus UILevelList::StatusFor(int level, int progress, bool unlockAll) {
    if (unlockAll) return CardStatus::Passed;
    const long long next = static_cast<long long>(progress) + 1;  // a store may hold any int
    if (level == next) return CardStatus::Playing;
    return level < next ? CardStatus::Passed : CardStatus::Lock;
}

// Returns null when there is no loader or the prefab fails to instantiate, so callers check the
// result. Only the second case is reported, with the loader's first error or, lacking one, the
// prefab name.
engine::Object* UILevelList::Make(const std::string& prefab, engine::Object* parent) {
    engine::SceneLoader* loader = world().scenes().loader();
    if (!loader) return nullptr;
    std::vector<std::string> errors;
    engine::Object* o = loader->Instantiate(world(), "prefabs/" + prefab + ".json", parent, errors);
    if (!o) JDebug::SetErrorMessage("UILevelList: " + (errors.empty() ? prefab : errors.front()));
    return o;
}

// The pending routine and the running tween stop first, so neither scrolls the next list towards a
// card of this one. Cards need no drop of their own: each was made as a child of a group.
void UILevelList::Clear() {
    scroll_.Kill();
    StopRoutine(showLater_);
    // Hidden at once: the objects go at the end of the frame, the new list is drawn now.
    auto drop = [this](engine::Object& o) {
        o.SetActive(false);
        world().Destroy(o);
    };
    for (engine::RectTransform* group : subGroup) drop(group->gameObject());
    subGroup.clear();
    cards.clear();
    for (engine::Object* ad : nativeAds) drop(*ad);
    nativeAds.clear();
    targetSubContent = nullptr;
}

void UILevelList::Init(GameMode mode) {
    mode_ = mode;
    Clear();
    BuildCards(mode);
    // Comes before the counting below, since it can turn a locked card into the playing one.
    if (isSkipNoneLevel) SelectLastPlayed();
    StackContent();
    if (emptyNote) emptyNote->SetActive(cards.empty());
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->SetNormalizedPosition(1.f, 1);
    }
    // Runs after the jump to the top, because what counts as near depends on the content's
    // scrolled position.
    ShowNearView();
    int passed = 0, playing = 0;
    for (UICardLevel* c : cards) {
        passed += c->cardStatus == CardStatus::Passed;
        if (c->cardStatus == CardStatus::Playing) playing = c->levelCard;
    }
    GameEvents::Emit("level_list", {{"mode", GameModeName(mode)},
                                    {"cards", cards.size()},
                                    {"passed", passed},
                                    {"playing", playing},
                                    {"lastPlayed", lastPlaying}});
    // The handle is kept so that a rebuild within the delay can stop this routine in Clear.
    if (!cards.empty()) showLater_ = StartRoutine(ShowCurrentLater());
}

void UILevelList::BuildCards(GameMode mode) {
    if (!content) return;
    const int columns = std::max(1, numColumn);
    // Six rows of three give 18 cards a group. Both factors are held at 1 or more, so the modulo
    // below cannot divide by zero.
    const int perGroup = std::max(1, numRow) * columns;
    const int progress = SaveLoadLevel::Instance().Mode(mode).LevelProgress();
    const bool unlockAll =
        VersionControl::Instance().CurrentBuild() == VersionBuild::InternalUnlockAll;
    const std::string& prefab = mode == GameMode::Normal ? cardTemplate : hardCardTemplate;
    const std::vector<int> levels = PrepareLevels::Instance().GetLevelsNum(mode);
    cards.reserve(levels.size());
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        // With 18 per group, cards 0, 18 and 36 open a new group. A group that cannot be made ends
        // the build, leaving the cards made so far.
        if (i % perGroup == 0) {
            engine::Object* group = Make(groupTemplate, &content->gameObject());
            auto* rt = group ? group->GetComponent<engine::RectTransform>() : nullptr;
            if (!rt) return;
            group->SetName("Group" + std::to_string(subGroup.size() + 1));
            subGroup.push_back(rt);
            targetSubContent = rt;
        } else if (i % perGroup == perGroup - 1) {
            // Made just before the group's last card, yet it sits below the group because it is a
            // later child of content. A partly filled last group gets none: 20 levels give two
            // groups and one placeholder. With one card per group the branch above takes every
            // index, so there are no placeholders at all.
            if (engine::Object* ad = Make(placeholderTemplate, &content->gameObject())) {
                ad->SetName("HouseCard" + std::to_string(nativeAds.size() + 1));
                nativeAds.push_back(ad);
            }
        }
        const int level = levels[i];
        engine::Object* o = Make(prefab, &targetSubContent->gameObject());
        UICardLevel* card = o ? o->GetComponent<UICardLevel>() : nullptr;
        if (!card) return;
        o->SetName("Level" + std::to_string(level));
        const CardStatus status = StatusFor(level, progress, unlockAll);
        card->Init(i, level, status);
        if (status == CardStatus::Lock && mode != GameMode::Normal) card->ShowNumber(false);
        cards.push_back(card);
    }
}

// StatusFor finds a playing card only if level progress + 1 is in the list. With levels 1, 2 and 4
// and progress 2, level 3 is missing, so 1 and 2 are passed and 4 is locked; this pass then makes
// 4 the playing card.
void UILevelList::SelectLastPlayed() {
    const int count = static_cast<int>(cards.size());
    lastPlaying = SaveLoadLevel::Instance().Mode(mode_).LevelLastPlay();
    // A saved level beyond the list (levels taken out, a hand-edited store) is none.
    if (lastPlaying < 0 || lastPlaying > count) lastPlaying = 0;
    isLast = lastPlaying != 0;
    // Starting from Passed lets a locked card at the very front count as the first locked one.
    CardStatus previous = CardStatus::Passed;
    int firstLocked = 0;
    bool metPlaying = false;
    for (UICardLevel* card : cards) {
        if (card->cardStatus == CardStatus::Lock && previous != CardStatus::Lock && !firstLocked)
            firstLocked = card->levelCard;
        if (isLast) card->SetSelectedLevel(lastPlaying);
        if (card->cardStatus == CardStatus::Playing) {
            metPlaying = true;
            break;
        }
        previous = card->cardStatus;
    }
    // Nothing is promoted when a card is already playing or when no card is locked, as in an
    // unlock-all build.
    if (metPlaying || !firstLocked) return;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if ((*it)->levelCard != firstLocked) continue;
        // Without a saved last level the promoted card takes the marker too. isLast stays false,
        // so CurrentCard finds this card by its playing status.
        if (!isLast) {
            lastPlaying = firstLocked;
            (*it)->SetSelectedLevel(lastPlaying);
        }
        (*it)->Init((*it)->indexCard, (*it)->levelCard, CardStatus::Playing);
        return;
    }
}

// Order comes from the content's children because groups and placeholders alternate there, while
// subGroup and nativeAds each hold one kind. Inactive children are included, which lets
// ShowNearView bring hidden ones back.
std::vector<engine::RectTransform*> UILevelList::Stacked() const {
    // In content order; the last list's objects, still there until the frame ends, are not.
    std::vector<engine::RectTransform*> out;
    if (!content) return out;
    for (engine::Object* child : content->gameObject().children()) {
        auto* rt = child->GetComponent<engine::RectTransform>();
        const bool ours = std::find(subGroup.begin(), subGroup.end(), rt) != subGroup.end() ||
                          std::find(nativeAds.begin(), nativeAds.end(), child) != nativeAds.end();
        if (rt && ours) out.push_back(rt);
    }
    return out;
}

// y runs down from the content's top. A group 600 high is placed at -50 and moves y to 700; a
// placeholder 200 high is placed at -700 and moves y to 950, which becomes the content height with
// a gap left at the bottom.
void UILevelList::StackContent() {
    if (!content) return;
    float y = GRID_GAP;
    for (engine::RectTransform* rt : Stacked()) {
        float height = rt->sizeDelta().y;
        if (auto* grid = rt->GetComponent<engine::GridLayoutGroup>()) {
            // The height is taken from the grid because it depends on how many cards the group
            // received; a placeholder keeps its authored height.
            height = grid->PreferredSize().y;
            rt->SetSizeDelta({rt->sizeDelta().x, height});
        }
        // Top anchors and a top pivot make the negated anchored y the distance from the content's
        // top to the item's top. PositionShowing and ShowNearView rely on that.
        rt->SetAnchorMin({rt->anchorMin().x, 1.f});
        rt->SetAnchorMax({rt->anchorMax().x, 1.f});
        rt->SetPivot({rt->pivot().x, 1.f});
        rt->SetAnchoredPosition({rt->anchoredPosition().x, -y});
        y += height + GRID_GAP;
    }
    content->SetSizeDelta({content->sizeDelta().x, y});
}

// A last level that matches no card falls through to the playing card. When there is none either,
// the first card is taken, so the result is null only for an empty list.
UICardLevel* UILevelList::CurrentCard() const {
    if (cards.empty()) return nullptr;
    if (isLast)
        for (auto it = cards.rbegin(); it != cards.rend(); ++it)
            if ((*it)->levelCard == lastPlaying) return *it;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if ((*it)->cardStatus == CardStatus::Playing) return *it;
    return cards.front();
}

// Returns 1 for the top of the list and 0 for the bottom; 1 is also the answer when a needed part
// is missing.
float UILevelList::PositionShowing(const UICardLevel& card) {
    if (!content || !scrollRect) return 1.f;
    engine::RectTransform* view = scrollRect->viewport
                                      ? scrollRect->viewport
                                      : scrollRect->GetComponent<engine::RectTransform>();
    const auto* cardRt = card.GetComponent<engine::RectTransform>();
    engine::Object* group = card.gameObject().parent();
    const auto* groupRt = group ? group->GetComponent<engine::RectTransform>() : nullptr;
    const auto* grid = group ? group->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!view || !cardRt || !groupRt || !grid) return 1.f;
    const int columns = std::max(1, numColumn);
    const int perGroup = std::max(1, numRow) * columns;
    const float rowStep = grid->cellSize.y + grid->spacing.y;
    // The row counts within the card's group, since the group's own position covers those above.
    // For index 25 with 18 per group and 3 columns, 25 % 18 is 7 and 7 / 3 is row 2.
    const int row = (card.indexCard % perGroup) / columns;
    const float cardTop = -groupRt->anchoredPosition().y + grid->paddingTop + row * rowStep;
    const float scrollable = content->sizeDelta().y - view->CurrentRect().size().y;
    // A list that fits the view has nowhere to scroll, and the division below needs a positive
    // length.
    if (scrollable <= 0.f) return 1.f;
    // With a row step of 220 and a card top of 1940, the offset is 1940 - 330 = 1610; over a
    // scrollable 3220 that gives 0.5. The clamp keeps cards near either end within the scroll
    // range.
    const float offset = std::clamp(cardTop - kRowsAboveCurrent * rowStep, 0.f, scrollable);
    JDebug::SetMessage("layout nr?" + std::to_string(row) + " ,add" + std::to_string(offset));
    return 1.f - offset / scrollable;
}

void UILevelList::SetCurrentCardShow() {
    UICardLevel* card = CurrentCard();
    if (!card || !scrollRect) return;
    const float target = PositionShowing(*card);
    // The old tween and any leftover scroll movement are stopped first, or they would move the
    // content against the new tween.
    scroll_.Kill();
    scrollRect->StopMovement();
    engine::ScrollRect* scroll = scrollRect;
    scroll_ = engine::Tweens::Number(world(), 1.f, target, kScrollSeconds,
                                     [scroll](float v) { scroll->SetNormalizedPosition(v, 1); })
                  .SetEase(engine::Ease::InCubic)
                  .SetLink(&gameObject());
}

engine::Routine UILevelList::ShowCurrentLater() {
    co_await engine::Wait{kScrollDelay};
    SetCurrentCardShow();
}

void UILevelList::LateUpdate() {
    // The finger wins over the scroll to the current card.
    if (scroll_ && scrollRect && scrollRect->dragging()) scroll_.Kill();
    ShowNearView();
}

void UILevelList::ShowNearView() {
    if (!content || !scrollRect) return;
    engine::RectTransform* view = scrollRect->viewport
                                      ? scrollRect->viewport
                                      : scrollRect->GetComponent<engine::RectTransform>();
    // Before the first layout the view has no usable size, so nothing is hidden yet; LateUpdate
    // tries again each frame.
    if (!view || !view->laidOut()) return;
    // The content hangs from the view's top: its anchored y is how far it has scrolled down.
    // A list that fits the view has no bar to show.
    if (engine::Scrollbar* bar = scrollRect->verticalScrollbar) {
        const bool scrolls = content->sizeDelta().y > view->rect().size().y;
        if (bar->gameObject().activeSelf() != scrolls) bar->gameObject().SetActive(scrolls);
    }
    // Scrolled down 700 in a view 1000 high, the shown band runs from 400 to 2000. A group from 50
    // to 650 still reaches into it, while one starting at 2100 is hidden.
    const float from = content->anchoredPosition().y - kShownMargin;
    const float to = content->anchoredPosition().y + view->rect().size().y + kShownMargin;
    for (engine::RectTransform* rt : Stacked()) {
        const float top = -rt->anchoredPosition().y;
        const bool near = top < to && top + rt->sizeDelta().y > from;
        if (rt->gameObject().activeSelf() != near) rt->gameObject().SetActive(near);
    }
}
