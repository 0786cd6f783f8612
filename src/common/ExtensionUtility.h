#pragma once
// Collection helpers. Random picks draw from one shared source that tests can seed.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <random>
#include <ranges>
#include <string>
#include <vector>

class ExtensionUtility {
  public:
    /// A uniformly random element of `collection` once the first element equal to `old` (if
    /// any) is left out. When nothing is left it returns a default value and writes a warning.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> RandomNotExistOld(
        const R& collection, const std::ranges::range_value_t<R>& old) {
        std::vector<std::ranges::range_value_t<R>> pool(std::ranges::begin(collection),
                                                        std::ranges::end(collection));
        if (auto it = std::ranges::find(pool, old); it != pool.end()) pool.erase(it);
        if (pool.empty()) {
            WarnNothingToPick();
            return {};
        }
        return pool[RandomIndex(pool.size())];
    }

    /// Makes later picks repeatable (tests).
    static void SeedRandom(std::uint32_t seed);
    /// Uniform index in [0, count); 0 when `count` is 0.
    static std::size_t RandomIndex(std::size_t count);

  private:
    static void WarnNothingToPick();
};
