// Reward toasts on the real engine with a hand-advanced clock: queued, played one after
// another, held back by a full-screen ad and by a window without focus, with and without an
// icon, and drawn over the screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShapeImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "src/common/ports/IFullScreenAdState.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/rewards/RewardFeedback.h"
#include "tests/support/GameUIRun.h"

using namespace engine;
using game_ui_test::GameUIRun;
using game_ui_test::kFrame;

namespace {

/// Stands for the ad network: an ad is on screen while `showing`.
class AdOnScreen : public IFullScreenAdState {
  public:
    bool showing = false;
    bool IsFullScreenAdActive() const override { return showing; }
};

/// Stands for the sound controller: counts the collect sounds.
class Sounds : public ILevelSounds::Inert {
  public:
    int collects = 0;
    void PlayCollect() override { ++collects; }
};

/// What the toast shows in one frame.
struct Seen {
    std::string text;
    float alpha;
};

class RewardToasts : public ::testing::Test {
  protected:
    RewardFeedback& Feedback() {
        RewardFeedback* f = RewardFeedback::Instance();
        EXPECT_NE(f, nullptr);
        if (!f) throw std::runtime_error("no feedback");
        return *f;
    }
    /// Runs frames until no toast waits or plays (at most `seconds`); one entry per frame.
    std::vector<Seen> PlayOut(float seconds = 20.f) {
        std::vector<Seen> seen;
        for (float t = 0.f; t < seconds && Feedback().IsPlaying(); t += kFrame) {
            run.Frame();
            seen.push_back({Feedback().LabelText(), Feedback().Alpha()});
        }
        return seen;
    }

    GameUIRun run;
    AdOnScreen ad;
    Sounds sounds;
    Connection adPort = run.world().ports().Install<IFullScreenAdState>(ad);
    Connection soundPort = run.world().ports().Install<ILevelSounds>(sounds);
};

TEST_F(RewardToasts, ThreeQueuedAtOncePlayOneAfterAnotherEachFadingInHoldingAndOut) {
    RewardFeedback::ShowMessage(run.world(), "Level skipped!");
    RewardFeedback::ShowCurrency(run.world(), CurrencyType::Coin, 1000);
    RewardFeedback::ShowMessage(run.world(), "New skin unlocked!", "icons/hand");
    EXPECT_EQ(Feedback().PendingCount(), 2u);  // the first has started
    const std::vector<Seen> seen = PlayOut();

    // Each text shows over one unbroken run of frames, in the order queued.
    std::vector<std::string> order;
    std::vector<int> frames;
    for (const Seen& s : seen) {
        if (order.empty() || order.back() != s.text) {
            order.push_back(s.text);
            frames.push_back(0);
        }
        ++frames.back();
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"Level skipped!", "+1,000 Coins", "New skin unlocked!"}));
    const float each =
        RewardFeedback::FADE_IN_SEC + RewardFeedback::HOLD_SEC + RewardFeedback::FADE_OUT_SEC;
    for (int n : frames) EXPECT_NEAR(n * kFrame, each, 3 * kFrame);
    // Within a toast the strip rises to fully shown, holds, and fades out to nothing, from
    // where the next one starts.
    float top = 0.f;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        top = std::max(top, seen[i].alpha);
        if (i + 1 < seen.size() && seen[i + 1].text != seen[i].text) {
            EXPECT_LT(seen[i].alpha, 0.1f) << seen[i].text;
            EXPECT_FLOAT_EQ(seen[i + 1].alpha, 0.f) << seen[i + 1].text;
            EXPECT_FLOAT_EQ(top, 1.f) << seen[i].text;
            top = 0.f;
        }
    }
    EXPECT_FLOAT_EQ(seen.back().alpha, 0.f);
    EXPECT_EQ(sounds.collects, 3);
    EXPECT_FALSE(Feedback().IsPlaying());
    // Later toasts still play on the same overlay.
    RewardFeedback::ShowMessage(run.world(), "Equipped!");
    EXPECT_EQ(PlayOut().front().text, "Equipped!");
    EXPECT_EQ(run.world().FindObjectsOfType<RewardFeedback>().size(), 1u);
}

TEST_F(RewardToasts, AToastWaitsWhileAFullScreenAdIsOnAndUntilTheWindowHasFocus) {
    ad.showing = true;
    RewardFeedback::ShowCurrency(run.world(), CurrencyType::SlowTime, 2);
    run.Seconds(3.f);
    EXPECT_FLOAT_EQ(Feedback().Alpha(), 0.f);
    EXPECT_EQ(Feedback().PendingCount(), 1u);
    // The ad closes while the window is in the background: still nothing.
    run.world().SendApplicationFocus(false);
    ad.showing = false;
    run.Seconds(3.f);
    EXPECT_EQ(Feedback().PendingCount(), 1u);
    EXPECT_EQ(sounds.collects, 0);
    // Focus back: it plays, in full.
    run.world().SendApplicationFocus(true);
    const std::vector<Seen> seen = PlayOut();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().text, "+2 Slow Time");
    float top = 0.f;
    for (const Seen& s : seen) top = std::max(top, s.alpha);
    EXPECT_FLOAT_EQ(top, 1.f);
    EXPECT_EQ(sounds.collects, 1);
}

TEST_F(RewardToasts, AToastWithoutAnIconShowsNoneNotTheLastOnes) {
    RewardFeedback::ShowCurrency(run.world(), CurrencyType::Eraser, 3);
    RewardFeedback::ShowMessage(run.world(), "Level skipped!");
    RewardFeedback::ShowMessage(run.world(), "Hint unlocked!", "icons/none");
    run.Frames(3);
    EXPECT_EQ(Feedback().LabelText(), "+3 Eraser");
    EXPECT_EQ(Feedback().IconShown(), "icons/eraser");
    run.Seconds(1.9f);
    EXPECT_EQ(Feedback().LabelText(), "Level skipped!");
    EXPECT_EQ(Feedback().IconShown(), "");
    // Nothing of the eraser is drawn: the icon element is out of the canvas's layout.
    run.rt->ui().Layout();
    auto& canvas = *Feedback().GetComponent<Canvas>();
    for (const UINode& n : canvas.nodes()) EXPECT_EQ(dynamic_cast<ShapeImage*>(n.graphic), nullptr);
    // An icon that cannot be built shows none either, and the toast still plays.
    run.Seconds(1.8f);
    EXPECT_EQ(Feedback().LabelText(), "Hint unlocked!");
    EXPECT_EQ(Feedback().IconShown(), "");
}

TEST_F(RewardToasts, CurrencyTextsNameTheCurrencyAndGroupTheAmount) {
    const struct {
        CurrencyType type;
        long long amount;
        const char* text;
    } cases[] = {
        {CurrencyType::Coin, 1000, "+1,000 Coins"},
        {CurrencyType::Coin, 1234567, "+1,234,567 Coins"},
        {CurrencyType::Eraser, 1, "+1 Eraser"},
        {CurrencyType::SlowTime, 0, "+0 Slow Time"},
        {CurrencyType::AutoMove, 12, "+12 Auto Move"},
        {CurrencyType::HandSkin, 1, "+1 HandSkin"},
        {static_cast<CurrencyType>(9), 5, "+5 9"},
        {CurrencyType::Coin, -5, "-5 Coins"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewardFeedback::CurrencyText(c.type, c.amount), c.text) << c.text;
}

TEST_F(RewardToasts, TheOverlaySurvivesASceneLoadAndTakesNoTouch) {
    RewardFeedback::ShowMessage(run.world(), "Level skipped!");
    run.Seconds(0.5f);
    ASSERT_TRUE(run.world().scenes().LoadSceneFile(ZORVIK_SOURCE_DIR
                                                   "/tests/unit/rewards/data/plain.json"));
    run.Frame();
    RewardFeedback& f = Feedback();
    EXPECT_EQ(f.GetComponent<Canvas>()->sortingOrder, RewardFeedback::kSortingOrder);
    EXPECT_FLOAT_EQ(f.Alpha(), 1.f);
    EXPECT_FALSE(static_cast<bool>(run.rt->ui().Raycast(run.CentreOf("Panel"))));
}

TEST_F(RewardToasts, AToastAndTheCoinBalanceDrawnOverAScreen) {
    ASSERT_TRUE(run.world().scenes().LoadSceneFile(ZORVIK_SOURCE_DIR
                                                   "/tests/unit/rewards/data/plain.json"));
    Object& canvas = run.Canvas();
    run.BuildFile("prefabs/ui/coin_balance.json", &canvas);
    run.Frame();
    run.currencies().AddCurrency(CurrencyType::Coin, 1000);
    RewardFeedback::ShowCurrency(run.world(), CurrencyType::Coin, 1000);
    run.Seconds(0.3f);
    run.Shoot("reward_toast_counting.png");
    run.Seconds(0.6f);
    run.Shoot("reward_toast_coins.png");
    // The strip: black at 75 % over the level's blue; its icon's gold face at the left; the
    // label's white letters.
    EXPECT_EQ(Feedback().LabelText(), "+1,000 Coins");
    const Vec2 icon = run.CentreOf("Icon");
    const auto face = run.At(icon + Vec2{10.f, 0.f});
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.b, 120);
    const Vec2 panel = run.CentreOf("Panel");
    const auto strip = run.At(panel + Vec2{-60.f, -24.f});
    EXPECT_NEAR(strip.r, 0x30 / 4, 6);
    EXPECT_NEAR(strip.g, 0x50 / 4, 6);
    EXPECT_NEAR(strip.b, 0x7A / 4, 6);
    int white = 0;
    for (float x = panel.x - 80.f; x < panel.x + 140.f; x += 1.f) {
        const auto c = run.At({x, panel.y});
        white += c.r > 230 && c.g > 230 && c.b > 230;
    }
    EXPECT_GT(white, 10);
    // The counter ended on the new balance, its coin drawn beside it.
    EXPECT_EQ(run.Get<Text>("Amount").text, "1,500");
    const auto coin = run.At(run.CentreOf("Coin") + Vec2{10.f, 0.f});
    EXPECT_GT(coin.r, 200);
    EXPECT_LT(coin.b, 120);
}

}  // namespace
