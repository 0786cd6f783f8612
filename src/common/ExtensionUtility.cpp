/*
 * Owns the single random engine behind the picks and locks it around each seeding and draw.
 */
#include "src/common/ExtensionUtility.h"

#include "src/common/JDebug.h"

namespace {

struct RandomSource {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

RandomSource& Source() {
    static RandomSource source;
    return source;
}

}  // namespace

void ExtensionUtility::SeedRandom(std::uint32_t seed) {
    std::lock_guard lock(Source().mutex);
    Source().engine.seed(seed);
}

std::size_t ExtensionUtility::RandomIndex(std::size_t count) {
    // Without this exit, count - 1 would wrap to the largest size_t. A count of 3 draws 0, 1 or 2.
    if (count == 0) return 0;
    std::lock_guard lock(Source().mutex);
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(Source().engine);
}

void ExtensionUtility::WarnNothingToPick() {
    JDebug::SetWarningMessage("RandomNotExistOld: nothing left to pick from");
}
