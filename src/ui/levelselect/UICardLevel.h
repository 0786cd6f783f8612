#pragma once
// One level's card in the level list: the level number, a face and a badge per status
// (passed, playing, locked) and the marker of the level played last. A passed or playing card
// opens its level through the level flow when tapped (a drag that became a scroll does not
// tap); a locked one does nothing. The playing card pulses while it is shown.
//
// Scene JSON fields: status (the badge holder), text (the number's Text), selected (the
// last-played marker), myImg_ (the face's Image; the card's own when empty), cardSprites,
// cardSpritesBottom, cardSpritesOutline (the face's top, bottom and edge colours, three each,
// by status), overrideCardSprites (three badges, by status: child objects, the one of the
// status shown).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "src/ui/levelselect/CardStatus.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UICardLevel : public engine::Component {
    ZORVIK_COMPONENT(UICardLevel)
  public:
    /// The pulse of the playing card: a punch of the scale by this much, over kPulseSeconds.
    static constexpr float kPulseScale = 0.07f;
    static constexpr float kPulseSeconds = 1.5f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shows `level` at list position `index` with `cardStatus`'s face and badge; a status
    /// outside the three shows the locked face without number or badge. Only a passed or
    /// playing card takes taps.
    void Init(int index, int level, CardStatus cardStatus);
    /// Shows the last-played marker exactly when `levelSelected` is this card's level.
    void SetSelectedLevel(int levelSelected);
    /// Whether the number is shown (the list hides it on locked cards of the later modes);
    /// without it the badge shows kNoNumberBadgeScale times larger in the middle.
    void ShowNumber(bool show);
    static constexpr float kNoNumberBadgeScale = 1.8f;
    /// Canvas units above the card's centre (the face sits above its raised edge).
    static constexpr float kNoNumberBadgeLift = 7.f;

    /// Position in the list, from 0.
    int indexCard = 0;
    /// Level number, from 1.
    int levelCard = 0;
    CardStatus cardStatus = CardStatus::Lock;
    engine::Object* status = nullptr;
    engine::Text* text = nullptr;
    engine::Object* selected = nullptr;
    engine::Image* myImg_ = nullptr;
    std::vector<engine::Color> cardSprites;
    std::vector<engine::Color> cardSpritesBottom;
    std::vector<engine::Color> cardSpritesOutline;
    std::vector<engine::Object*> overrideCardSprites;

  private:
    engine::Button* Buttons();
    /// The face in the colours of look `look` (0..2).
    void ShowFace(int look);
    /// Opens the card's level (the tap handler of passed and playing cards).
    void OnTap();
    void UpdatePulse();

    /// Where the authored badge sits, kept while the number is hidden.
    struct BadgePlace {
        engine::Vec2 anchorMin, anchorMax, pivot, position;
    };
    std::optional<BadgePlace> badgePlace_;
    engine::Button* buttons_ = nullptr;
    engine::Connection tap_;
    engine::Tween mySequence;
};
