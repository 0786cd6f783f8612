#pragma once
// The player's saved amounts: coins and the stocks of the eraser, slow-time and auto-move
// boosters. Each is a module saved under its own key the moment it changes; screens
// subscribe to be told after every change. Coins are only ever earned; a booster use spends
// one of its stock. Any CurrencyType without a module here (HandSkin, or a number outside the
// enumeration) is ignored by every operation. Main thread only.
#include <cstdint>

#include "src/common/Action.h"
#include "src/common/SharedTypes.h"
#include "src/common/Singletons.h"
#include "src/economy/ModuleCurrencyInt.h"
#include "src/economy/ModuleCurrencyLong.h"

class CurrencyManager : public SingletonGeneric<CurrencyManager> {
  public:
    /// Coin balance when nothing is saved.
    static constexpr std::int64_t kDefaultCoins = 500;

    /// Makes the modules (Coin, Eraser, SlowTime, AutoMove, in that order) and reads each
    /// from the current store (engine::PlayerPrefs). The game uses Instance(); tests may make
    /// their own over a store of their own.
    CurrencyManager();

    /// Coins, saved under "Coin", default 500.
    ModuleCurrencyLong& CoinModule() { return coin_; }
    /// Eraser boosters, saved under "Hint", default 0.
    ModuleCurrencyInt& Eraser() { return eraser_; }
    /// Slow-time boosters, saved under "Compass", default 0.
    ModuleCurrencyInt& SlowTime() { return slowTime_; }
    /// Auto-move boosters, saved under "HourGlass", default 0.
    ModuleCurrencyInt& AutoMove() { return autoMove_; }

    /// Adds `add` (may be negative; held within the module's limits) to the type's amount,
    /// saves it and tells its subscribers.
    void AddCurrency(CurrencyType currencyType, std::int64_t add);
    /// With `isStore`, coins go to the pending StoredValue (nothing saved or shown until
    /// SumStoredValue); every other case is the two-argument AddCurrency.
    void AddCurrency(CurrencyType currencyType, std::int64_t add, bool isStore);
    /// Whether the type's amount covers `paid`; false for a type without a module.
    bool IsPaidCurrency(CurrencyType currencyType, std::int64_t paid);
    /// Takes `paid` off the type's amount (no floor at zero: ask IsPaidCurrency first).
    void PaidCurrency(CurrencyType currencyType, std::int64_t paid);
    /// Calls `action` after every change of the type's amount (a copy is kept).
    void Subscribe(CurrencyType currencyType, Action action);
    /// Removes the most recent subscription of `action` to the type.
    void Unsubscribe(CurrencyType currencyType, const Action& action);
    /// Moves the pending coins into the balance (saved and told), leaving none pending.
    void SumStoredValue();
    /// Reads every amount again from the current store, with nothing pending, as at a start
    /// (after the app switched stores). Subscriptions stay; nobody is told.
    void Reload();

  private:
    /// Runs `fn` on the type's module and returns true; false (with a log line naming
    /// `operation`) for a type without one.
    template <class Fn>
    bool WithModule(CurrencyType currencyType, const char* operation, Fn&& fn);

    ModuleCurrencyLong coin_;
    ModuleCurrencyInt eraser_;
    ModuleCurrencyInt slowTime_;
    ModuleCurrencyInt autoMove_;
};
