#include "src/ui/screens/UISubscribeCurrencyLong.h"

#include "src/economy/CurrencyManager.h"
#include "src/economy/CurrencyTypeNames.h"

void UISubscribeCurrencyLong::Reflect(engine::FieldVisitor& v) {
    UINumSubscribeLong::Reflect(v);
    v.Enum("_currencyType", _currencyType, kCurrencyTypeNames);
}

ISubscribeAble<std::int64_t>* UISubscribeCurrencyLong::OriginalSource() const {
    if (_currencyType != CurrencyType::Coin) return nullptr;
    return &CurrencyManager::Instance().CoinModule();
}

void UISubscribeCurrencyLong::SubscribeSource(const Action& action) {
    _subscribedType = _currencyType;
    CurrencyManager::Instance().Subscribe(_subscribedType, action);
}

void UISubscribeCurrencyLong::UnsubscribeSource(const Action& action) {
    CurrencyManager::Instance().Unsubscribe(_subscribedType, action);
}
