#pragma once
// The display of a booster stock: follows the currency manager's module of `currencyType_`
// (Eraser, SlowTime or AutoMove); for any other type it shows nothing and subscribes to nothing.
// Subscribes through the currency manager.
//
// Scene JSON fields: currencyType_ ("Eraser", ...) and those of UINumSubscribeBase.
#include "src/common/SharedTypes.h"
#include "src/ui/screens/UINumSubscribeBase.h"

class UISubscribeCurrencyInt : public UINumSubscribeInt {
    ZORVIK_COMPONENT(UISubscribeCurrencyInt)
  public:
    CurrencyType currencyType_ = CurrencyType::Eraser;

    void Reflect(engine::FieldVisitor& v) override;
    /// The module of `currencyType_` (owned by the currency manager), or null.
    ISubscribeAble<int>* OriginalSource() const override;

  protected:
    void SubscribeSource(const Action& action) override;
    void UnsubscribeSource(const Action& action) override;

  private:
    CurrencyType subscribedType_ = CurrencyType::Eraser;
};
