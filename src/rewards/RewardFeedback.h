#pragma once
// Reward toasts: a dark strip in the upper part of the screen with an optional icon and a white
// label ("Level skipped!", "+1,000 Coins"). Toasts queue and play one after another, each
// fading in, holding and fading out on real time, and none starts while a full-screen ad is on
// screen (IFullScreenAdState) or the app is not focused. The component lives on its own object
// "RewardFeedback", made on first use with its overlay canvas above every other canvas, and
// survives scene loads. The strip never takes a touch.
//
// A reward is saved before its toast is asked for (the currency manager saves at the change),
// so a crash while a toast waits or plays loses nothing.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "src/common/SharedTypes.h"
#include "src/common/SingletonMono.h"

namespace engine {
class CanvasGroup;
class ShapeImage;
class Text;
class World;
}  // namespace engine

class RewardFeedback : public SingletonMono<RewardFeedback> {
    ZORVIK_COMPONENT(RewardFeedback)
  public:
    /// Real seconds of each phase of a toast.
    static constexpr float FADE_IN_SEC = 0.15f;
    static constexpr float HOLD_SEC = 1.35f;
    static constexpr float FADE_OUT_SEC = 0.25f;
    /// Above every other canvas.
    static constexpr int kSortingOrder = 32767;

    /// Queues a toast of `text` with the icon prefab `icon` ("icons/coin"; "" = no icon) in
    /// `world`, making the feedback object there on first use.
    static void ShowMessage(engine::World& world, std::string text, std::string icon = "");
    /// Queues "+" + `amount` grouped by thousands + " " + the currency's name ("+1,000 Coins"),
    /// with the currency's catalogue icon (none when it has no catalogue entry).
    static void ShowCurrency(engine::World& world, CurrencyType type, std::int64_t amount);
    /// The text ShowCurrency shows.
    static std::string CurrencyText(CurrencyType type, std::int64_t amount);
    /// The name a currency toast uses: "Coins", "Eraser", "Slow Time", "Auto Move", otherwise
    /// the type's name.
    static std::string CurrencyName(CurrencyType type);

    /// Builds the overlay.
    void Awake() override;

    /// Toasts waiting (the one on screen not included).
    std::size_t PendingCount() const { return pending.size(); }
    /// A toast is waiting to start or playing.
    bool IsPlaying() const { return IsRunning(playRoutine); }
    /// The strip's transparency (0 hidden .. 1 shown).
    float Alpha() const;
    /// The text of the toast shown (or last shown).
    const std::string& LabelText() const;
    /// The icon shown ("" = none).
    std::string IconShown() const;

  private:
    struct Toast {
        std::string text;
        std::string icon;
    };

    void Queue(Toast toast);
    bool CanShow() const;
    void SetIcon(const std::string& icon);
    engine::Routine Play();
    engine::Routine Fade(float from, float to, float seconds);

    std::deque<Toast> pending;
    engine::CanvasGroup* group = nullptr;
    engine::ShapeImage* icon = nullptr;
    engine::Text* label = nullptr;
    engine::RoutineHandle playRoutine;
};
