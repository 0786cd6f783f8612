#pragma once
// Diagnostic dump of the preference store, for the app's --prefs-dump.
#include <ostream>

#include "engine/prefs/PreferenceStore.h"

/// Prints every entry of `store` as one JSON array of {"key", "kind", "value"} objects
/// ordered by key ("kind" is "int", "float" or "string"; a non-finite float prints as null).
void DumpPreferences(engine::PreferenceStore& store, std::ostream& out);
