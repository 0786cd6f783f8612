#pragma once
// The saved amounts of a store as the game reads them, for --prefs-dump: beside the raw
// entries, what each currency's entry decodes to and why.
#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"

/// One object per currency with a module, in the order Coin, Eraser, SlowTime, AutoMove:
/// {"currency": name, "key": save key, "amount": what the game reads, "state": "saved" (a
/// readable text), "default" (no entry) or "unreadable" (an entry that is not an amount of
/// the type, read as the default), "saved": the raw entry's value or null}. Only reads
/// `store` (it is current in engine::PlayerPrefs while the amounts are read).
nlohmann::json DescribeCurrencies(engine::PreferenceStore& store);
