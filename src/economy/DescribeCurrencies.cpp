/*
 * Builds a temporary CurrencyManager over the given store to get the decoded amounts, then pairs
 * each with its raw entry to tell where the amount came from. The store replaces the global
 * current one only while the manager is constructed.
 */
#include "src/economy/DescribeCurrencies.h"

#include <string>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/CurrencyTypeNames.h"

namespace {

template <class Module>
nlohmann::json Describe(CurrencyType type, const Module& module,
                        const std::vector<engine::PrefEntry>& entries) {
    // These two values stand when no entry has the module's key.
    nlohmann::json saved = nullptr;
    std::string state = "default";
    for (const engine::PrefEntry& e : entries) {
        if (e.key != module.Key()) continue;
        // Copies the value in its own type, so text stays text in the JSON and a number stays a
        // number.
        std::visit([&](const auto& v) { saved = v; }, e.value);
        // Only gives TryParse an output of the right type; the parsed result is discarded. An
        // entry that is not text is "unreadable" even if it holds a number.
        auto parsed = module.Value();
        const auto* text = std::get_if<std::string>(&e.value);
        state = text && module.TryParse(*text, parsed) ? "saved" : "unreadable";
    }
    return {{"currency", CurrencyTypeName(type)},
            {"key", module.Key()},
            {"amount", module.Value()},
            {"state", state},
            {"saved", saved}};
}

}  // namespace

nlohmann::json DescribeCurrencies(engine::PreferenceStore& store) {
    engine::PreferenceStore& before = engine::PlayerPrefs::Current();
    // Must precede the manager, whose constructor reads the current store. The previous store can
    // return right after, since the amounts are already held in the modules.
    engine::PlayerPrefs::Use(&store);
    CurrencyManager manager;  // reads every amount the way the game does, and writes nothing
    engine::PlayerPrefs::Use(&before);

    const std::vector<engine::PrefEntry> entries = store.Entries();
    return nlohmann::json::array({Describe(CurrencyType::Coin, manager.CoinModule(), entries),
                                  Describe(CurrencyType::Eraser, manager.Eraser(), entries),
                                  Describe(CurrencyType::SlowTime, manager.SlowTime(), entries),
                                  Describe(CurrencyType::AutoMove, manager.AutoMove(), entries)});
}
