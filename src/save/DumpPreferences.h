#pragma once
// Diagnostic dump of the preference store, for the app's --prefs-dump.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/PreferenceStore.h"

/// Every entry of `store` as a JSON array of {"key", "kind", "value"} objects ordered by key
/// ("kind" is "int", "float" or "string"; a non-finite float is null). Print it with
/// DumpText.
nlohmann::json DumpPreferences(engine::PreferenceStore& store);
/// `dump` as indented JSON text; invalid UTF-8 in a saved text shows as U+FFFD.
std::string DumpText(const nlohmann::json& dump);
