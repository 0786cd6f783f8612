#pragma once
// Writes that reach the store together or not at all, in the order given. Besides plain
// writes a batch holds raises, for values that only grow (progress, unlocks): the stored value
// is read and compared inside the same transaction that writes, so another copy of the game
// saving to the same file between our read and our write can never make a value go back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefEntry.h"

namespace engine {

/// One write of a batch.
struct PrefOp {
    enum class Kind { Set, Delete, DeleteAll, Raise };
    Kind kind = Kind::Set;
    std::string key;
    /// Set: the new entry. Raise: the int it raises to.
    PrefValue value;
    /// Raise: entries stored with it when it stores (and only then).
    std::vector<PrefEntry> withRaise;
};

class PrefBatch {
  public:
    PrefBatch& SetInt(std::string_view key, std::int32_t value);
    PrefBatch& SetFloat(std::string_view key, float value);
    PrefBatch& SetString(std::string_view key, std::string_view value);
    /// An int entry 1 or 0.
    PrefBatch& SetBool(std::string_view key, bool value);
    /// Two int entries, key + "_lowBits" and key + "_highBits".
    PrefBatch& SetLong(std::string_view key, std::int64_t value);
    PrefBatch& Delete(std::string_view key);
    /// Stores `value` under `key` unless the stored int is greater (a missing key, or one of
    /// another kind, counts as lower); when it stores, the entries of `with` are stored too.
    PrefBatch& RaiseInt(std::string_view key, std::int32_t value, std::vector<PrefEntry> with = {});

    const std::vector<PrefOp>& ops() const { return ops_; }
    bool empty() const { return ops_.empty(); }

  private:
    std::vector<PrefOp> ops_;
};

}  // namespace engine
