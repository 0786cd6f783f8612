#pragma once
// The level list of "Main": one card per level of the chosen mode, in groups (numRow x
// numColumn cards, a grid each) stacked down a scroll view, with a native-ad placeholder after
// each full group (a house card until ads fill it). Cards show passed, playing (the next
// level) or locked from the mode's saved progress; every card is passed in an unlock-all
// build. The last level played is marked, and half a second after a build the list scrolls
// to it (or to the playing card). A mode without levels shows `emptyNote` instead.
//
// Scene JSON fields: cardTemplate (prefab path of the Normal card, "ui/level_card"),
// hardCardTemplate (the other modes' card), placeholderTemplate, groupTemplate (a group:
// RectTransform + GridLayoutGroup), content (the scrolled rectangle, anchored at its top),
// scrollRect (its scroll bar follows), emptyNote (may be empty),
// isSkipNoneLevel (mark the last level played), numRow, numColumn.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "src/common/SharedTypes.h"
#include "src/ui/levelselect/CardStatus.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
class UICardLevel;

class UILevelList : public engine::Component {
    ZORVIK_COMPONENT(UILevelList)
  public:
    /// The live list (the last one created), or null.
    static inline UILevelList* Instance = nullptr;
    /// Canvas units between the groups and placeholders down the list.
    static constexpr int GRID_GAP = 50;
    /// Seconds after a build before the list scrolls to the current card, and of the scroll.
    static constexpr float kScrollDelay = 0.5f;
    static constexpr float kScrollSeconds = 0.5f;
    /// Card rows kept in view above the current card when the list scrolls to it.
    static constexpr float kRowsAboveCurrent = 1.5f;

    ~UILevelList() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    /// Makes the persistent objects when the scene was opened straight, and tells the level
    /// flow the list is reached.
    void Start() override;
    void OnDestroy() override;
    /// Stops the scroll to the current card once the finger takes the list, shows only the
    /// groups and placeholders in or near the view (the others cost nothing to lay out or
    /// draw), and the scroll bar only when the list is longer than the view.
    void LateUpdate() override;
    /// Canvas units beyond the view's edges where groups are still shown.
    static constexpr float kShownMargin = 300.f;

    /// Rebuilds the list for `mode`: cards with their statuses, groups and placeholders, the
    /// last-played marker, then the scroll to the current card.
    void Init(GameMode mode);
    /// Scrolls (over kScrollSeconds, from the top) to the current card: the last level
    /// played, else the playing card, else the first.
    void SetCurrentCardShow();
    /// The status level `level` shows with `progress` levels won (every card passed when
    /// `unlockAll`).
    static CardStatus StatusFor(int level, int progress, bool unlockAll);
    /// The card the list scrolls to (null for an empty list).
    UICardLevel* CurrentCard() const;
    /// The mode of the last Init (None before it).
    GameMode Mode() const { return mode_; }

    std::string cardTemplate = "ui/level_card";
    std::string hardCardTemplate = "ui/level_card_hard";
    std::string placeholderTemplate = "ui/house_card";
    std::string groupTemplate = "ui/level_group";
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Object* emptyNote = nullptr;
    /// The cards in level order.
    std::vector<UICardLevel*> cards;
    bool isSkipNoneLevel = true;
    /// The last level played in the mode (0: none, or one beyond the list).
    int lastPlaying = 0;
    bool isLast = false;
    /// Card rows per group.
    int numRow = 6;
    /// Cards per row.
    int numColumn = 3;
    /// The group being filled.
    engine::RectTransform* targetSubContent = nullptr;
    std::vector<engine::RectTransform*> subGroup;
    std::vector<engine::Object*> nativeAds;

  private:
    void Clear();
    void BuildCards(GameMode mode);
    engine::Object* Make(const std::string& prefab, engine::Object* parent);
    /// The selected-card pass: marks the last level played, and makes a card playing when a
    /// list has none where a locked card follows the passed ones.
    void SelectLastPlayed();
    /// Stacks the groups and placeholders down the content and sizes it to them.
    void StackContent();
    /// The groups and placeholders of this list, in content order.
    std::vector<engine::RectTransform*> Stacked() const;
    /// The content's normalised vertical position that shows `card` kRowsAboveCurrent rows
    /// below the top of the view.
    float PositionShowing(const UICardLevel& card);
    engine::Routine ShowCurrentLater();
    /// Shows the content's children that reach into the view (with kShownMargin).
    void ShowNearView();

    GameMode mode_ = GameMode::None;
    engine::RoutineHandle showLater_;
    engine::Tween scroll_;
};
