// A KeyValueStore that never touches a disk. Tests of code that saves progress use it, and
// KeyValueStore::shared() hands one out while the host has bound no store.
//
// flush() copies the values into a snapshot, so a test can tell what the code under test made
// durable from what it only wrote.
#pragma once

#include "platform/key_value_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lifesim {

class MemoryKeyValueStore : public KeyValueStore {
public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void deleteAll() override;
    void flush() override;

    const Values& values() const { return values_; }
    // The values as of the last flush.
    const Values& flushedValues() const { return flushed_; }
    int flushCount() const { return flushCount_; }
    // From now on flushes fail (or work again), as a full disk would make them.
    void setFlushesFail(bool fail) { flushesFail_ = fail; }
    bool lastFlushFailed() const override { return lastFlushFailed_; }

private:
    Values values_;
    Values flushed_;
    int flushCount_ = 0;
    bool flushesFail_ = false;
    bool lastFlushFailed_ = false;
};

} // namespace lifesim
