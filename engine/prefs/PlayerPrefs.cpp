#include "engine/prefs/PlayerPrefs.h"

#include <atomic>
#include <memory>

namespace engine {
namespace {

std::atomic<PreferenceStore*> g_current{nullptr};

PreferenceStore& Fallback() {
    // Leaked on purpose: game objects destroyed at exit may still save.
    static PreferenceStore* store = PreferenceStore::OpenInMemory().release();
    return *store;
}

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
    g_current.store(store);
}

PreferenceStore& PlayerPrefs::Current() {
    PreferenceStore* store = g_current.load();
    return store ? *store : Fallback();
}

}  // namespace engine
