#pragma once
// One saved amount (coins or a booster stock): its save key and default, the amount held
// within the limits of its number type, a pending amount kept in memory only, and the
// subscribers told after every change. The amount is saved as its decimal text, a string
// entry, at the moment it changes and before any subscriber hears of it, so whatever a
// screen shows is already in the store. Subclasses give the number type's parser and limits.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "src/common/ISubscribeAble.h"
#include "src/common/JDebug.h"
#include "src/save/JSaveCore.h"

template <class T>
class ModuleCurrency : public ISubscribeAble<T> {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);

  public:
    /// A module saved under `key` whose amount is `defaultValue` while nothing readable is
    /// saved. Reads nothing yet: call InitCurrency.
    ModuleCurrency(std::string key, T defaultValue)
        : key_(std::move(key)), defaultValue_(defaultValue), value_(defaultValue) {}

    /// Starts a run: reads the saved text, giving the amount it stands for, or the default
    /// (with a log line) when it is missing, empty, not a number or out of the type's range;
    /// nothing is pending. Saves nothing and calls no subscriber; an unreadable text stays in
    /// the store until the next change replaces it.
    ModuleCurrency& InitCurrency() {
        storedValue_ = T{};
        const std::string text = LoadCurrency();
        T read{};
        if (TryParse(text, read)) {
            value_ = read;
        } else {
            value_ = defaultValue_;
            JDebug::SetWarningMessage("Currency \"" + key_ + "\": the saved text \"" + text +
                                      "\" is not an amount from " + TextOf(MinValue()) + " to " +
                                      TextOf(MaxValue()) + "; " + TextOf(defaultValue_) +
                                      " is used until the next change replaces it");
        }
        return *this;
    }
    /// The saved text, or the default's text when nothing is saved.
    std::string LoadCurrency() const { return JSaveCore::Load(key_, TextOf(defaultValue_)); }
    /// Saves the amount's decimal text as a string entry.
    void SaveCurrency() const { JSaveCore::Save(key_, TextOf(value_)); }

    /// With `isStore`, adds `add` to the pending StoredValue only (nothing saved or told).
    /// Otherwise the amount becomes Value + add held within the limits, then OnUpdate. A NaN
    /// `add` changes nothing.
    void AddCurrency(T add, bool isStore) {
        if (IsNaN(add, "AddCurrency")) return;
        if (isStore) {
            storedValue_ = AddWithinLimits(storedValue_, add);
            return;
        }
        value_ = AddWithinLimits(value_, add);
        OnUpdate();
    }
    /// Whether the amount covers `paid`.
    bool IsPaidCurrency(T paid) const { return value_ >= paid; }
    /// Takes `paid` off the amount; no floor at zero (ask IsPaidCurrency first).
    void PaidCurrency(T paid) { AddCurrency(Negated(paid), false); }
    /// Sets the amount (held within the limits), then OnUpdate. A NaN changes nothing.
    void SetValue(T value) {
        if (IsNaN(value, "SetValue")) return;
        value_ = WithinLimits(value);
        OnUpdate();
    }
    /// Adds the pending StoredValue to the amount (saving and telling the subscribers), then
    /// clears it.
    void SumStoredValue() {
        AddCurrency(storedValue_, false);
        storedValue_ = T{};
    }

    T Value() const override { return value_; }
    /// The pending amount (memory only, 0 at every start).
    T StoredValue() const { return storedValue_; }
    const ActionList& Callback() const override { return callback_; }
    /// Saves the amount, then calls every subscriber in order.
    void OnUpdate() override {
        SaveCurrency();
        callback_.Invoke();
    }
    void SubscribeOnUpdate(Action action) override { callback_.Add(std::move(action)); }
    void UnSubscribeOnUpdate(const Action& action) override { callback_.Remove(action); }

    /// The save key.
    const std::string& Key() const { return key_; }
    /// The amount used while nothing readable is saved.
    T DefaultValue() const { return defaultValue_; }

    /// The amount `text` stands for, written exactly as SaveCurrency writes it; false for a
    /// text that is empty, not a number of this type, or beyond its limits.
    virtual bool TryParse(std::string_view text, T& out) const = 0;
    /// The smallest amount held.
    virtual T MinValue() const = 0;
    /// The largest amount held.
    virtual T MaxValue() const = 0;

    /// The decimal text SaveCurrency writes for `value` (it reads back to the same value).
    static std::string TextOf(T value) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, end);
    }

  private:
    /// `a + b` held within the limits: a result beyond one of them becomes that limit.
    T AddWithinLimits(T a, T b) const {
        if constexpr (std::is_integral_v<T>) {
            T sum{};
            if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? MaxValue() : MinValue();
            return WithinLimits(sum);
        } else {
            // Summed and held in double: a float sum could overflow before it is held.
            const double sum = static_cast<double>(a) + static_cast<double>(b);
            if (sum < static_cast<double>(MinValue())) return MinValue();
            if (sum > static_cast<double>(MaxValue())) return MaxValue();
            return static_cast<T>(sum);
        }
    }
    /// `value` (not NaN) held within the limits.
    T WithinLimits(T value) const {
        if (value < MinValue()) return MinValue();
        if (value > MaxValue()) return MaxValue();
        return value;
    }
    /// True (with a log line naming `operation`) for a NaN, which has no place in the limits.
    bool IsNaN(T value, const char* operation) const {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(value)) {
                JDebug::SetWarningMessage("Currency \"" + key_ + "\": " + operation +
                                          " with NaN changes nothing");
                return true;
            }
        }
        return false;
    }
    /// -paid, where the minimum of an integer type (which has no opposite) gives the maximum.
    T Negated(T paid) const {
        if constexpr (std::is_integral_v<T>)
            if (paid == std::numeric_limits<T>::min()) return std::numeric_limits<T>::max();
        return -paid;
    }

    std::string key_;
    T defaultValue_;
    T value_;
    T storedValue_{};
    ActionList callback_;
};
