// The number displays on the real engine with a hand-advanced clock: the game's coin balance
// UI file, booster counts and the stand-alone counter, driven through the currency manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UIValidator.h"
#include "src/ui/screens/NumberChange.h"
#include "src/ui/screens/UISubscribeCurrencyInt.h"
#include "src/ui/screens/UISubscribeCurrencyLong.h"
#include "tests/support/GameUIRun.h"

using namespace engine;
using game_ui_test::GameUIRun;
using nlohmann::json;

namespace {

/// The number a display's text shows ("1,500" -> 1500).
long long Shown(const Text& t) {
    // std::stoll stops at the first character that is not part of a number, so "1,500" would read
    // as 1 if the commas stayed. A compact text such as "12M" would read as 12, and an empty one
    // throws, so use this for balances written in full.
    std::string digits = t.text;
    std::erase(digits, ',');
    return std::stoll(digits);
}

/// A text element `name` carrying a display of type `display` with `fields`.
json Display(const std::string& name, const char* display, json fields = json::object()) {
    // The fields are a copy, and the type is written last, so a type passed among them gives way
    // to the display's.
    fields["type"] = display;
    return {{"name", name},
            {"components", json::array({{{"type", "RectTransform"}, {"sizeDelta", {300, 80}}},
                                        {{"type", "Text"}, {"text", ""}},
                                        fields})}};
}

// Starts each test with a coin balance of 500 on an empty canvas. Tests then build the displays
// they need and change the currency through the manager or its modules.
class NumberDisplays : public ::testing::Test {
  protected:
    // The members are ready when this body runs, so the balance is 500 before any display is built
    // and reads it.
    NumberDisplays() { run.currencies().CoinModule().SetValue(500); }

    /// The game's coin balance under the canvas, after one frame.
    Text& CoinBalance() {
        run.BuildFile("prefabs/ui/coin_balance.json", &canvas);
        run.Frame();
        return run.Get<Text>("Amount");
    }

    // Has to stay first: the canvas and the coin module below are references obtained from it, and
    // members are initialised in the order they are declared.
    GameUIRun run;
    Object& canvas = run.Canvas();
    ModuleCurrencyLong& coins = run.currencies().CoinModule();
};

TEST_F(NumberDisplays, TheCoinBalanceShowsTheBalanceAndCountsToEachChangeWithItsLabel) {
    // The check gives back a list of problems, so an empty one means that the file passes.
    EXPECT_EQ(UIValidator::CheckFile(run.rt->loader(), "prefabs/ui/coin_balance.json"),
              std::vector<std::string>{});
    Text& amount = CoinBalance();
    Text& change = run.Get<Text>("Change");
    EXPECT_EQ(amount.text, "500");
    EXPECT_FALSE(change.gameObject().activeSelf());

    run.currencies().AddCurrency(CurrencyType::Coin, 1000);
    EXPECT_TRUE(change.gameObject().activeSelf());
    // The label writes its number without the comma that the balance gets.
    EXPECT_EQ(change.text, "+1000");
    const Color green = run.Get<UISubscribeCurrencyLong>("Amount").positiveColor;
    EXPECT_EQ(change.color, green);
    // The count is caught part of the way at 0.25 s and has ended by 0.55 s in all, which is why
    // 0.6 s is the usual wait for a finished count in these tests.
    run.Seconds(0.25f);
    EXPECT_GT(Shown(amount), 500);
    EXPECT_LT(Shown(amount), 1500);
    run.Seconds(0.3f);
    EXPECT_EQ(amount.text, "1,500");
    // The label rises and fades out, then hides.
    run.Seconds(0.5f);
    EXPECT_FALSE(change.gameObject().activeSelf());

    run.currencies().PaidCurrency(CurrencyType::Coin, 1);
    EXPECT_EQ(change.text, "-1");
    EXPECT_EQ(change.color, run.Get<UISubscribeCurrencyLong>("Amount").negativeColor);
    run.Seconds(0.6f);
    EXPECT_EQ(amount.text, "1,499");

    // Compact from ten million, in full with every digit when asked.
    run.Build(Display("Full", "UISubscribeCurrencyLong", {{"isDontShowSiPrefix", true}}), &canvas);
    // One value, two forms: the balance shortens 12345678 to "12M", while the display with
    // isDontShowSiPrefix writes each digit, grouped by commas.
    coins.SetValue(12345678);
    run.Seconds(0.6f);
    EXPECT_EQ(amount.text, "12M");
    EXPECT_EQ(run.Get<Text>("Full").text, "12,345,678");
}

// Changes the balance again while a count may still be running. The display has to go from the
// number it shows straight to the new balance, without first finishing the old count.
TEST_F(NumberDisplays, QuickChangesAlwaysEndOnTheLastValueCountingStraightThere) {
    Text& amount = CoinBalance();
    auto& display = run.Get<UISubscribeCurrencyLong>("Amount");
    struct Case {
        const char* what;
        std::function<void()> first;
        float gap;  // seconds between the two changes
        // Gets the number shown just before the second change, so that a case can set the balance
        // to exactly that.
        std::function<void(long long shown)> second;
        long long end;  // -1: the number shown at the second change
    };
    // The ends follow from the starting 500: 500 + 100 + 100 = 700, 500 + 1000 - 1 = 1499, 500 +
    // 1000 - 1000 = 500 and 500 + 400 + 1 = 901. The number shown after 0.2 s is not known
    // beforehand, so that case has -1 and takes its end at run time.
    const Case cases[] = {
        {"two rises", [&] { coins.AddCurrency(100, false); }, 0.2f,
         [&](long long) { coins.AddCurrency(100, false); }, 700},
        {"a rise, then a fall", [&] { coins.AddCurrency(1000, false); }, 0.2f,
         [&](long long) { coins.PaidCurrency(1); }, 1499},
        {"a rise, then back to the number shown", [&] { coins.AddCurrency(100, false); }, 0.2f,
         [&](long long shown) { coins.SetValue(shown); }, -1},
        {"a rise and its fall in one frame", [&] { coins.AddCurrency(1000, false); }, 0.f,
         [&](long long) { coins.PaidCurrency(1000); }, 500},
        {"a second rise late in the count", [&] { coins.AddCurrency(400, false); }, 0.45f,
         [&](long long) { coins.AddCurrency(1, false); }, 901},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves another balance behind. The full second lets the count back to 500
        // finish, and the assertion stops the test if it has not.
        coins.SetValue(500);
        run.Seconds(1.f);
        ASSERT_EQ(amount.text, "500");
        c.first();
        run.Seconds(c.gap);
        // Read before the second change, as this is where the new count has to start from.
        const long long atSecond = display.CurrentValue();
        c.second(atSecond);
        const long long end = c.end < 0 ? atSecond : c.end;
        // From here on the number only moves towards the end, never back or past it.
        long long last = Shown(amount);
        for (int frame = 0; frame < 50; ++frame) {
            run.Frame();
            const long long now = Shown(amount);
            // The end may lie on either side of the number shown, and the side decides which way
            // is forward. If the end is the number already shown, the two bounds meet and the
            // number has to stand still.
            if (end >= atSecond) {
                EXPECT_GE(now, last) << "frame " << frame;
                EXPECT_LE(now, end) << "frame " << frame;
            } else {
                EXPECT_LE(now, last) << "frame " << frame;
                EXPECT_GE(now, end) << "frame " << frame;
            }
            last = now;
        }
        // The text, the display's own value and its counting state are checked apart, since a text
        // can look right while a count is still running.
        EXPECT_EQ(Shown(amount), end);
        EXPECT_EQ(display.CurrentValue(), end);
        EXPECT_FALSE(display.IsCounting());
    }
}

TEST_F(NumberDisplays, TwoDisplaysOfOneCurrencyRefreshInTheOrderTheySubscribed) {
    auto* first = run.Build(Display("First", "UISubscribeCurrencyLong"), &canvas)
                      .GetComponent<UISubscribeCurrencyLong>();
    // Told between the two: the first has started counting, the second not yet.
    bool firstCounting = false, secondCounting = true;
    UISubscribeCurrencyLong* second = nullptr;
    // The flags start as the opposite of what is expected, so the test also fails if this is not
    // called. The second display is captured by reference because its pointer is still null here;
    // it is set before the currency changes.
    const Action between([&] {
        firstCounting = first->IsCounting();
        secondCounting = second->IsCounting();
    });
    run.currencies().Subscribe(CurrencyType::Coin, between);
    // Building an active display subscribes it, so its place in the line is after the action
    // above.
    second = run.Build(Display("Second", "UISubscribeCurrencyLong"), &canvas)
                 .GetComponent<UISubscribeCurrencyLong>();
    run.currencies().AddCurrency(CurrencyType::Coin, 10);
    // The action refers to local variables, so it is taken off before they go out of scope. The
    // same object is handed over as when subscribing.
    run.currencies().Unsubscribe(CurrencyType::Coin, between);
    EXPECT_TRUE(firstCounting);
    EXPECT_FALSE(secondCounting);
    EXPECT_TRUE(second->IsCounting());
    run.Seconds(0.6f);
    EXPECT_EQ(run.Get<Text>("First").text, "510");
    EXPECT_EQ(run.Get<Text>("Second").text, "510");
}

TEST_F(NumberDisplays, EnableDisableEnableLeavesOneSubscription) {
    // Counted first, so that the checks do not depend on what else is subscribed to the coins.
    const std::size_t before = coins.Callback().size();
    Object& o = run.Build(Display("Coins", "UISubscribeCurrencyLong"), &canvas);
    EXPECT_EQ(coins.Callback().size(), before + 1);
    // Two rounds, since a subscription that was left behind or doubled would add up from one to
    // the next.
    for (int i = 0; i < 2; ++i) {
        o.SetActive(false);
        EXPECT_EQ(coins.Callback().size(), before);
        o.SetActive(true);
        EXPECT_EQ(coins.Callback().size(), before + 1);
    }
    // A change while hidden shows at once when it is back, without a count.
    o.SetActive(false);
    // 500 + 250 = 750. The display is not subscribed while hidden, so it has to read the balance
    // anew when it is enabled.
    coins.AddCurrency(250, false);
    o.SetActive(true);
    EXPECT_EQ(run.Get<Text>("Coins").text, "750");
    EXPECT_FALSE(o.GetComponent<UISubscribeCurrencyLong>()->IsCounting());
    run.world().Destroy(o);
    // The subscription is checked after a frame, which gives the destroyed object time to go.
    run.Frame();
    EXPECT_EQ(coins.Callback().size(), before);
}

TEST_F(NumberDisplays, ADisplayForATypeWithoutAModuleShowsNothingAndSubscribesToNothing) {
    CurrencyManager& m = run.currencies();
    // The subscriber counts of the four modules, taken before and after the displays are made.
    // Comparing whole lists also catches a display that subscribed to the wrong module.
    auto sizes = [&] {
        return std::vector<std::size_t>{
            m.CoinModule().Callback().size(), m.Eraser().Callback().size(),
            m.SlowTime().Callback().size(), m.AutoMove().Callback().size()};
    };
    const auto before = sizes();
    // Made inactive, given their type (one outside the enumeration too), then shown.
    struct Case {
        const char* display;
        CurrencyType type;
    };
    // The types that do have a module are paired with the wrong kind of display: Eraser with the
    // long one, Coin with the int one. The others have none for either display.
    const Case cases[] = {
        {"UISubscribeCurrencyLong", CurrencyType::Eraser},
        {"UISubscribeCurrencyLong", CurrencyType::HandSkin},
        {"UISubscribeCurrencyLong", static_cast<CurrencyType>(7)},
        {"UISubscribeCurrencyInt", CurrencyType::Coin},
        {"UISubscribeCurrencyInt", CurrencyType::HandSkin},
        {"UISubscribeCurrencyInt", static_cast<CurrencyType>(-1)},
    };
    std::vector<Text*> texts;
    for (const Case& c : cases) {
        // The type's number is part of the name, so that the six elements differ and a failure
        // names its case.
        const std::string name = std::string(c.display) + " " + std::to_string(int(c.type));
        json element = Display(name, c.display);
        // Displays subscribe when they are enabled, so the type has to be set before that. An
        // active element would already have subscribed with its default type.
        element["active"] = false;
        Object& o = run.Build(element, &canvas);
        // Each element carries one of the two displays, so one of these lookups gives null and is
        // skipped.
        if (auto* d = o.GetComponent<UISubscribeCurrencyLong>()) d->currencyType_ = c.type;
        if (auto* d = o.GetComponent<UISubscribeCurrencyInt>()) d->currencyType_ = c.type;
        o.SetActive(true);
        texts.push_back(o.GetComponent<Text>());
    }
    EXPECT_EQ(sizes(), before);
    // Changes each type once, so a display that listens to any of them would write a number into
    // its empty text.
    for (CurrencyType t : {CurrencyType::Coin, CurrencyType::Eraser, CurrencyType::SlowTime,
                           CurrencyType::AutoMove, CurrencyType::HandSkin})
        m.AddCurrency(t, 5);
    run.Seconds(0.6f);
    for (const Text* t : texts) EXPECT_EQ(t->text, "") << t->gameObject().name();

    // A booster display follows its stock.
    run.Build(Display("Erasers", "UISubscribeCurrencyInt", {{"_currencyType", "Eraser"}}), &canvas);
    // Compared with the module's own value, so the test does not rest on a certain starting stock.
    EXPECT_EQ(run.Get<Text>("Erasers").text, std::to_string(m.Eraser().Value()));
    m.AddCurrency(CurrencyType::Eraser, 3);
    run.Seconds(0.6f);
    EXPECT_EQ(run.Get<Text>("Erasers").text, std::to_string(m.Eraser().Value()));
}

TEST_F(NumberDisplays, NumberChangeCountsWithItsPrefixAndEndsOnTheLastNumber) {
    json label = {{"name", "Delta"},
                  {"id", "delta"},
                  {"components", json::array({{{"type", "RectTransform"}, {"sizeDelta", {200, 60}}},
                                              {{"type", "Text"}, {"text", ""}}})}};
    // The _textChangeValue field finds its label through the id of the child. That child is active
    // in the JSON, and the counter itself has to hide it, as checked below.
    json counter = {
        {"name", "Counter"},
        {"components", json::array({{{"type", "RectTransform"}, {"sizeDelta", {300, 80}}},
                                    {{"type", "Text"}, {"text", ""}},
                                    {{"type", "NumberChange"},
                                     {"currentNumber", 3},
                                     {"isPrefixNumber", true},
                                     {"prefixNumber", "x"},
                                     {"isAnimationChange", true},
                                     {"_textChangeValue", "delta"}}})},
        {"children", json::array({label})}};
    auto& number = *run.Build(counter, &canvas).GetComponent<NumberChange>();
    Text& text = run.Get<Text>("Counter");
    Text& delta = run.Get<Text>("Delta");
    EXPECT_EQ(text.text, "x3");
    EXPECT_FALSE(delta.gameObject().activeSelf());

    number.ChangeNumber(50);
    // From 3 to 50 is 47, and a rise gets a plus sign.
    EXPECT_EQ(delta.text, "+47");
    run.Seconds(0.3f);
    // Kept because the next change is measured from the number on screen, not from the 50 it was
    // heading for. If 30 were shown, the label would read 1 - 30 = "-29".
    const int shown = number.currentNumber;
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 50);
    number.ChangeNumber(1);
    EXPECT_EQ(delta.text, std::to_string(1 - shown));
    EXPECT_EQ(delta.color, number.negativeColor);
    int last = shown;
    // After the turn the number may only fall: a step up would mean that the old count to 50 was
    // still at work. 50 frames have to be enough for the count to end, as the checks after the
    // loop show.
    for (int i = 0; i < 50; ++i) {
        run.Frame();
        EXPECT_LE(number.currentNumber, last);
        last = number.currentNumber;
    }
    EXPECT_EQ(text.text, "x1");
    EXPECT_FALSE(number.IsCounting());
    // The number shown asked again changes nothing.
    number.ChangeNumber(1);
    EXPECT_FALSE(number.IsCounting());
    EXPECT_EQ(text.text, "x1");
}

}  // namespace
