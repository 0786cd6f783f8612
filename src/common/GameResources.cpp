/*
 * Holds one process-wide asset pointer, atomic so threads can read and replace it.
 */
#include "src/common/GameResources.h"

#include <atomic>

namespace {
std::atomic<engine::Resources*> g_resources{nullptr};
}

void GameResources::Use(engine::Resources* resources) {
    g_resources = resources;
}

engine::Resources* GameResources::Current() {
    return g_resources;
}
