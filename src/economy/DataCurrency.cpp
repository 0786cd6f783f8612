/*
 * Binds a catalogue entry's members to their authored keys, the currency type through the shared
 * name table.
 */
#include "src/economy/DataCurrency.h"

#include "src/economy/CurrencyTypeNames.h"

void DataCurrency::Reflect(engine::FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("itemName", itemName);
    v.Field("icon", icon);
    v.Enum("currencyType", currencyType, kCurrencyTypeNames);
}
