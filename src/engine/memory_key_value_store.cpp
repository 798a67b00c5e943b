/*
 * Writes change only the live map, and flush() copies that whole map into the snapshot unless
 * flushes are set to fail.
 */
#include "engine/memory_key_value_store.h"

namespace lifesim {

std::int32_t MemoryKeyValueStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool MemoryKeyValueStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void MemoryKeyValueStore::setInt(std::string_view key, std::int32_t value) {
    // The map's transparent comparator finds a string_view directly, so a string is built only for
    // a new key.
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

void MemoryKeyValueStore::deleteAll() {
    values_.clear();
}

void MemoryKeyValueStore::flush() {
    // Failed flushes count too. They leave the previous snapshot in place and the live values
    // intact for a later flush.
    ++flushCount_;
    lastFlushFailed_ = flushesFail_;
    if (!flushesFail_) flushed_ = values_;
}

} // namespace lifesim
