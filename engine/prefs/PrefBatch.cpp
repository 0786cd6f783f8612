/*
 * Collects writes as an ordered list of operations without touching a store; PreferenceStore
 * applies them later. Each call appends and returns the batch for chaining, and repeated keys are
 * kept, so the later one wins when the list is applied in order.
 */
#include "engine/prefs/PrefBatch.h"

#include <utility>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

PrefBatch& PrefBatch::SetInt(std::string_view key, std::int32_t value) {
    ops_.push_back({PrefOp::Kind::Set, std::string(key), PrefValue(value), {}});
    return *this;
}

PrefBatch& PrefBatch::SetFloat(std::string_view key, float value) {
    ops_.push_back({PrefOp::Kind::Set, std::string(key), PrefValue(value), {}});
    return *this;
}

PrefBatch& PrefBatch::SetString(std::string_view key, std::string_view value) {
    ops_.push_back({PrefOp::Kind::Set, std::string(key), PrefValue(std::string(value)), {}});
    return *this;
}

PrefBatch& PrefBatch::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0);
}

PrefBatch& PrefBatch::SetLong(std::string_view key, std::int64_t value) {
    // Split as unsigned, so the shift brings in zeros and no sign bits: 4294967298 gives low 2 and
    // high 1, and -2 gives low -2 and high -1.
    auto bits = static_cast<std::uint64_t>(value);
    SetInt(std::string(key).append(PreferenceStore::kLowBitsSuffix),
           static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    return SetInt(std::string(key).append(PreferenceStore::kHighBitsSuffix),
                  static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

PrefBatch& PrefBatch::Delete(std::string_view key) {
    // The value is only a filler; a delete is applied by key alone.
    ops_.push_back({PrefOp::Kind::Delete, std::string(key), PrefValue(0), {}});
    return *this;
}

PrefBatch& PrefBatch::RaiseInt(std::string_view key, std::int32_t value,
                               std::vector<PrefEntry> with) {
    ops_.push_back({PrefOp::Kind::Raise, std::string(key), PrefValue(value), std::move(with)});
    return *this;
}

}  // namespace engine
