/*
 * Routes each operation by CurrencyType to one of four saved modules through a single switch,
 * WithModule, which also deals with types that have no balance. Spending is the addition of a
 * negated price, so earning and paying share AddExactly and its protection against 64-bit
 * wrap-around. Coins alone have a second, pending amount: AddCurrency with isStore fills it and
 * SumStoredValue folds it into the balance.
 */
#include "src/economy/CurrencyManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "src/common/JDebug.h"
#include "src/economy/CurrencyTypeNames.h"
#include "src/save/KeySave.h"

namespace {

/// a + b, or the nearest int64 limit when it does not fit.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed: the maximum plus 1 stays at the maximum.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return sum;
}

/// -a, the int64 minimum (which has no opposite) giving the maximum.
std::int64_t SaturatingNegate(std::int64_t a) {
    // Plain negation of the minimum would be signed overflow, which is undefined behaviour.
    return a == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                         : -a;
}

/// Adds a 64-bit `add` to `module` as if summed exactly, then held within the module's
/// limits: an int stock is set to the held exact sum, since `add` itself may not fit an int.
template <class Module>
void AddExactly(Module& module, std::int64_t add) {
    using T = decltype(module.Value());
    // Chosen at compile time from the module's value type; a 64-bit module can take the amount as
    // it is.
    if constexpr (std::is_same_v<T, std::int64_t>) {
        module.AddCurrency(add, false);
    } else {
        // Clamping comes before the cast, so the cast never narrows an out-of-range number. With a
        // maximum of 2147483647, a stock of 5 plus 3000000000 sums to 3000000005 and is set to
        // 2147483647.
        const std::int64_t sum = SaturatingAdd(module.Value(), add);
        module.SetValue(
            static_cast<T>(std::clamp<std::int64_t>(sum, module.MinValue(), module.MaxValue())));
    }
}

}  // namespace

// The initialisers give each module only its key and default; the amounts are read by Reload, so
// the right store must already be current.
CurrencyManager::CurrencyManager()
    : coin_(std::string(KeySave::KEY_COIN), kDefaultCoins),
      eraser_(std::string(KeySave::KEY_HINT_ITEM), 0),
      slowTime_(std::string(KeySave::KEY_COMPASS_ITEM), 0),
      autoMove_(std::string(KeySave::KEY_HOURGLASS_ITEM), 0) {
    Reload();
}

void CurrencyManager::Reload() {
    coin_.InitCurrency();
    eraser_.InitCurrency();
    slowTime_.InitCurrency();
    autoMove_.InitCurrency();
}

// The callback must be generic, because the coin module and the booster modules are different
// types and its body is compiled for both. It runs at most once per call.
template <class Fn>
bool CurrencyManager::WithModule(CurrencyType currencyType, const char* operation, Fn&& fn) {
    switch (currencyType) {
        case CurrencyType::Coin:
            fn(coin_);
            return true;
        case CurrencyType::Eraser:
            fn(eraser_);
            return true;
        case CurrencyType::SlowTime:
            fn(slowTime_);
            return true;
        case CurrencyType::AutoMove:
            fn(autoMove_);
            return true;
        // Breaks out to the log line below, where a number outside the enumeration also ends up,
        // as no case matches it.
        case CurrencyType::HandSkin:
            break;
    }
    JDebug::SetMessage(std::string("CurrencyManager.") + operation + ": no balance for " +
                       CurrencyTypeName(currencyType) + ", ignored");
    return false;
}

void CurrencyManager::AddCurrency(CurrencyType currencyType, std::int64_t add) {
    WithModule(currencyType, "AddCurrency", [add](auto& module) { AddExactly(module, add); });
}

void CurrencyManager::AddCurrency(CurrencyType currencyType, std::int64_t add, bool isStore) {
    // Only coins return early with a pending amount; a booster added with isStore is logged here
    // and then added at once.
    if (isStore) {
        JDebug::SetMessage("##AddCurrency to store " + std::to_string(add) + " ");
        if (currencyType == CurrencyType::Coin) {
            coin_.AddCurrency(add, true);
            return;
        }
    }
    AddCurrency(currencyType, add);
}

bool CurrencyManager::IsPaidCurrency(CurrencyType currencyType, std::int64_t paid) {
    // Stays false when the type has no module, because the callback then never runs. An amount
    // equal to the price counts as covered.
    bool covered = false;
    // Compared in 64 bits: a price beyond an int stock's range is never covered by it.
    WithModule(currencyType, "IsPaidCurrency",
               [&](auto& module) { covered = static_cast<std::int64_t>(module.Value()) >= paid; });
    return covered;
}

void CurrencyManager::PaidCurrency(CurrencyType currencyType, std::int64_t paid) {
    JDebug::SetMessage("##PaidCurrency " + CurrencyTypeName(currencyType) + " : " +
                       std::to_string(paid));
    // Paying 30 from 100 adds -30 and leaves 70. Saturation keeps even the lowest possible `paid`
    // from overflowing when negated.
    WithModule(currencyType, "PaidCurrency",
               [paid](auto& module) { AddExactly(module, SaturatingNegate(paid)); });
}

void CurrencyManager::Subscribe(CurrencyType currencyType, Action action) {
    // Moving out of the captured reference is sound because WithModule invokes the callback no
    // more than once; for a type without a module the action is simply dropped.
    WithModule(currencyType, "Subscribe",
               [&action](auto& module) { module.SubscribeOnUpdate(std::move(action)); });
}

void CurrencyManager::Unsubscribe(CurrencyType currencyType, const Action& action) {
    WithModule(currencyType, "Unsubscribe",
               [&action](auto& module) { module.UnSubscribeOnUpdate(action); });
}

void CurrencyManager::SumStoredValue() {
    JDebug::SetMessage("SumStoredValue");
    coin_.SumStoredValue();
}
