#pragma once
// The display of a booster stock: follows the currency manager's module of `_currencyType`
// (Eraser, SlowTime or AutoMove); for any other type it shows nothing and subscribes to nothing.
// Subscribes through the currency manager.
//
// Scene JSON fields: _currencyType ("Eraser", ...) and those of UINumSubscribeBase.
#include "src/common/SharedTypes.h"
#include "src/ui/screens/UINumSubscribeBase.h"

class UISubscribeCurrencyInt : public UINumSubscribeInt {
    ZORVIK_COMPONENT(UISubscribeCurrencyInt)
  public:
    CurrencyType _currencyType = CurrencyType::Eraser;

    void Reflect(engine::FieldVisitor& v) override;
    /// The module of `_currencyType` (owned by the currency manager), or null.
    ISubscribeAble<int>* OriginalSource() const override;

  protected:
    void SubscribeSource(const Action& action) override;
    void UnsubscribeSource(const Action& action) override;

  private:
    CurrencyType _subscribedType = CurrencyType::Eraser;
};
