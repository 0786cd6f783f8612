#pragma once
// Entries of the item catalogue ("ItemResources"): what a currency is called on screen and the
// icon drawn for it. An icon is a prefab name ("icons/coin" -> prefabs/icons/coin.json): an
// object of vector shapes drawn by SpriteRenderer, fitting the unit square centred on it.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Reflect.h"
#include "src/common/SharedTypes.h"

struct DataItemBase {
    std::string ID;
    std::string itemName;
};

struct DataItem : DataItemBase {
    /// The icon's prefab name ("" = none).
    std::string icon;
};

struct DataCurrency : DataItem {
    CurrencyType currencyType = CurrencyType::Coin;

    /// Declares the authored fields: "ID", "itemName", "icon", "currencyType" (by name).
    void Reflect(engine::FieldVisitor& v);

    /// Entries are the same item when both their ID and their itemName are equal.
    friend bool operator==(const DataCurrency& a, const DataCurrency& b) {
        return a.ID == b.ID && a.itemName == b.itemName;
    }
};

template <>
struct std::hash<DataCurrency> {
    /// Combines the hashes of ID and itemName (the fields equality looks at).
    std::size_t operator()(const DataCurrency& d) const noexcept {
        const std::size_t h = std::hash<std::string>{}(d.ID);
        return h ^
               (std::hash<std::string>{}(d.itemName) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
