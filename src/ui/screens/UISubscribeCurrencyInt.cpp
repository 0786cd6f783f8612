/*
 * Connects the counting display to one of three booster modules: OriginalSource picks the module
 * to read, while subscriptions go through the currency manager by type.
 */
#include "src/ui/screens/UISubscribeCurrencyInt.h"

#include "src/economy/CurrencyManager.h"
#include "src/economy/CurrencyTypeNames.h"

void UISubscribeCurrencyInt::Reflect(engine::FieldVisitor& v) {
    UINumSubscribeInt::Reflect(v);
    v.Enum("_currencyType", currencyType_, kCurrencyTypeNames);
}

ISubscribeAble<int>* UISubscribeCurrencyInt::OriginalSource() const {
    CurrencyManager& currencies = CurrencyManager::Instance();
    switch (currencyType_) {
        case CurrencyType::Eraser:
            return &currencies.Eraser();
        case CurrencyType::SlowTime:
            return &currencies.SlowTime();
        case CurrencyType::AutoMove:
            return &currencies.AutoMove();
        default:
            // Null makes the base class's OnEnable return before subscribing.
            return nullptr;
    }
}

void UISubscribeCurrencyInt::SubscribeSource(const Action& action) {
    // The type is remembered so that unsubscribing reaches the same module even if currencyType_
    // changes in the meantime.
    subscribedType_ = currencyType_;
    CurrencyManager::Instance().Subscribe(subscribedType_, action);
}

void UISubscribeCurrencyInt::UnsubscribeSource(const Action& action) {
    CurrencyManager::Instance().Unsubscribe(subscribedType_, action);
}
