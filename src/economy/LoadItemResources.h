#pragma once
// The item catalogue: the data asset "ItemResources" (resources/ItemResources.json), read once,
// giving each currency its on-screen name and icon. The file is
//   {"Currencies": [{"ID": "coin", "itemName": "Coins", "icon": "icons/coin",
//                    "currencyType": "Coin"}, ...]}
// An entry with a fault (an unknown field, a wrong type, a missing ID, itemName or
// currencyType, or the same ID and itemName as an earlier entry) is left out, and an icon
// naming no prefab is dropped from its entry; each fault is logged and kept in Faults(). A
// missing or broken file leaves the catalogue empty. Nothing here throws.
#include <string>
#include <string_view>
#include <vector>

#include "src/common/SharedTypes.h"
#include "src/common/Singletons.h"
#include "src/economy/DataCurrency.h"

namespace engine {
class Resources;
}

class LoadItemResources : public SingletonGeneric<LoadItemResources> {
  public:
    static constexpr std::string_view kResourcePath = "ItemResources";

    /// Reads the catalogue from `resources` (not kept; null: an empty catalogue, no fault).
    /// Instance() reads from GameResources.
    explicit LoadItemResources(engine::Resources* resources);
    /// Reads the catalogue again (after the assets folder changed).
    void Load(engine::Resources* resources);

    /// The entries in file order.
    const std::vector<DataCurrency>& Currencies() const { return currencies_; }
    /// The first entry for `currencyType`; null when there is none.
    const DataCurrency* GetCurrencyItem(CurrencyType currencyType) const;
    /// What was wrong with the file at the last load, one line each, naming file and field.
    const std::vector<std::string>& Faults() const { return faults_; }

  private:
    friend class SingletonGeneric<LoadItemResources>;
    LoadItemResources();

    std::vector<DataCurrency> currencies_;
    std::vector<std::string> faults_;
};
