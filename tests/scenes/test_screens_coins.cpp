// The coin balance in the HUD's top menu during play.
#include "engine/ui/Text.h"
#include "src/economy/CurrencyManager.h"
#include "tests/scenes/test_screens_fixture.h"

namespace {

TEST(Hud, TheCoinBalanceInTheTopMenuCountsToEveryChange) {
    ScreensRun run;
    run.Open("Normal:1");
    run.Run(0.6);
    // Looks the text up again on each call, so it reads what is shown at that moment.
    auto amount = [&] { return run.Find("Amount")->GetComponent<engine::Text>()->text; };
    ASSERT_TRUE(run.Shown("CoinSlot"));
    engine::Object* balance = run.Find("CoinBalance");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->parent()->name(), "CoinSlot");
    EXPECT_EQ(amount(), "500");
    CurrencyManager::Instance().AddCurrency(CurrencyType::Coin, 1000);
    run.Run(0.25);
    // A quarter of a second in, the number is between the two ends: it has left 500 and not yet
    // reached 500 + 1000 = 1,500.
    EXPECT_NE(amount(), "500");
    EXPECT_NE(amount(), "1,500");
    run.Run(0.5);
    EXPECT_EQ(amount(), "1,500");
    EXPECT_EQ(run.Find("Change")->GetComponent<engine::Text>()->text, "+1000");
}

}  // namespace
