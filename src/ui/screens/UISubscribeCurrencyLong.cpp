/*
 * Connects the 64-bit counting display to the coin module, reading it directly but subscribing
 * through the currency manager.
 */
#include "src/ui/screens/UISubscribeCurrencyLong.h"

#include "src/economy/CurrencyManager.h"
#include "src/economy/CurrencyTypeNames.h"

void UISubscribeCurrencyLong::Reflect(engine::FieldVisitor& v) {
    UINumSubscribeLong::Reflect(v);
    v.Enum("_currencyType", currencyType_, kCurrencyTypeNames);
}

ISubscribeAble<std::int64_t>* UISubscribeCurrencyLong::OriginalSource() const {
    // For other types the base class sees no source, so Value gives 0 and OnEnable does not
    // subscribe.
    if (currencyType_ != CurrencyType::Coin) return nullptr;
    return &CurrencyManager::Instance().CoinModule();
}

void UISubscribeCurrencyLong::SubscribeSource(const Action& action) {
    subscribedType_ = currencyType_;
    CurrencyManager::Instance().Subscribe(subscribedType_, action);
}

void UISubscribeCurrencyLong::UnsubscribeSource(const Action& action) {
    // Uses the type stored at subscription, not the current field.
    CurrencyManager::Instance().Unsubscribe(subscribedType_, action);
}
