#pragma once
// Mutations for the fuzz driver. Most inputs that reach a loader's interesting paths are valid
// JSON with a wrong type, an extreme number, a missing or repeated part or deep nesting, so
// half the mutations work on the parsed document; the other half work on the bytes (broken
// syntax, invalid UTF-8, numbers past the double range, splices of other inputs).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class FuzzMutator {
  public:
    explicit FuzzMutator(std::uint64_t seed);

    /// Adds the object keys and texts of `seed` (when it is JSON) to the dictionary.
    void Learn(std::string_view seed);
    /// A mutated copy of `input` (one to four mutations), at most `maxLen` bytes; `other` is
    /// another input to take parts from.
    std::string Mutate(const std::string& input, const std::string& other, std::size_t maxLen);
    /// A number from 0 to n - 1 (n > 0).
    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

  private:
    bool MutateTree(nlohmann::json& doc, const nlohmann::json* other);
    void MutateBytes(std::string& s, const std::string& other);
    nlohmann::json Interesting();
    const std::string& Token();

    std::mt19937_64 rng_;
    std::vector<std::string> keys_;
    std::vector<std::string> texts_;
    std::vector<std::string> tokens_;  // byte-level insertions
};
