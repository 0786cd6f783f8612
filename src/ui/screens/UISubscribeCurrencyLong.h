#pragma once
// The display of the coin balance: follows the currency manager's module of `currencyType_`
// (Coin); for any other type it shows nothing and subscribes to nothing.
// Subscribes through the currency manager.
//
// Scene JSON fields: currencyType_ ("Coin", ...) and those of UINumSubscribeBase.
#include "src/common/SharedTypes.h"
#include "src/ui/screens/UINumSubscribeBase.h"

class UISubscribeCurrencyLong : public UINumSubscribeLong {
    ZORVIK_COMPONENT(UISubscribeCurrencyLong)
  public:
    CurrencyType currencyType_ = CurrencyType::Coin;

    void Reflect(engine::FieldVisitor& v) override;
    /// The module of `currencyType_` (owned by the currency manager), or null.
    ISubscribeAble<std::int64_t>* OriginalSource() const override;

  protected:
    void SubscribeSource(const Action& action) override;
    void UnsubscribeSource(const Action& action) override;

  private:
    CurrencyType subscribedType_ = CurrencyType::Coin;
};
