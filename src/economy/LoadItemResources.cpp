/*
 * Builds the currency list from one JSON asset and finds an entry by its type. Load empties both
 * lists first, so nothing of an earlier read survives, and then checks the entries one by one.
 * Problems go through one lambda that logs them and keeps them, and a bad entry does not stop the
 * ones after it.
 */
#include "src/economy/LoadItemResources.h"

#include <unordered_set>

#include "engine/core/JsonFields.h"
#include "engine/core/Resources.h"
#include "src/common/GameResources.h"
#include "src/common/JDebug.h"

namespace {

constexpr const char* kListField = "Currencies";

}  // namespace

LoadItemResources::LoadItemResources() : LoadItemResources(GameResources::Current()) {}

LoadItemResources::LoadItemResources(engine::Resources* resources) {
    Load(resources);
}

void LoadItemResources::Load(engine::Resources* resources) {
    currencies_.clear();
    faults_.clear();
    const std::string file = "resources/" + std::string(kResourcePath) + ".json";
    auto fault = [&](std::string line) {
        JDebug::SetWarningMessage("Item catalogue: " + line);
        faults_.push_back(std::move(line));
    };
    if (!resources) return;  // no assets yet (or any more): an empty catalogue, no fault
    std::string error;
    auto doc = resources->LoadResource(std::string(kResourcePath), error);
    if (!doc) {
        fault(error);
        return;
    }
    // The tests run left to right, so the key is indexed only once the root is known to be an
    // object that has it.
    if (!doc->is_object() || !doc->contains(kListField) || !(*doc)[kListField].is_array()) {
        fault(file + ": field '" + kListField + "': expected a list of currency entries");
        return;
    }
    // A stray field beside the list is reported, but the entries are still read.
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != kListField) fault(file + ": field '" + it.key() + "': unknown field");

    std::unordered_set<DataCurrency> seen;
    const nlohmann::json& list = (*doc)[kListField];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Entries count from 0: the second one is reported as "Currencies entry 1".
        const std::string where = file + ": " + kListField + " entry " + std::to_string(i);
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) {
            fault(where + ": expected an object");
            continue;
        }
        DataCurrency item;
        std::vector<std::string> errors;
        std::vector<engine::PendingRef> refs;
        engine::JsonFieldReader reader(entry, where + ":", "", errors, refs);
        item.Reflect(reader);
        reader.CheckUnknown({});
        for (const char* required : {"ID", "itemName", "currencyType"})
            if (!entry.contains(required))
                errors.push_back(where + ": field '" + required + "': missing");
        // An entry that already has errors is not put in `seen`, so a later correct entry with the
        // same ID and itemName is still accepted.
        if (errors.empty() && !seen.insert(item).second)
            errors.push_back(where + ": the same ID and itemName as an earlier entry");
        if (!errors.empty()) {
            for (auto& e : errors) fault(std::move(e));
            continue;
        }
        // A missing prefab costs the entry its icon, not its place. "icons/coin" is looked up as
        // "prefabs/icons/coin.json".
        if (!item.icon.empty() && !resources->Exists("prefabs/" + item.icon + ".json")) {
            fault(where + ": field 'icon': no prefab 'prefabs/" + item.icon + ".json'");
            item.icon.clear();
        }
        currencies_.push_back(std::move(item));
    }
}

// The pointer leads into currencies_, so it must not be used after the next Load, which clears
// that vector.
const DataCurrency* LoadItemResources::GetCurrencyItem(CurrencyType currencyType) const {
    for (const DataCurrency& item : currencies_)
        if (item.currencyType == currencyType) return &item;
    return nullptr;
}
