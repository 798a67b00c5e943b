// The persistent key-value store of 32-bit integers. Writes stay in memory until flush(), which
// makes every written value durable at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lifesim {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void deleteAll() = 0;
    virtual void flush() = 0;
    // Whether the latest flush failed to make the values durable (they are still kept in memory).
    virtual bool lastFlushFailed() const { return false; }

    // The store of the running game. Code that lives on no scene object (the progress store)
    // reaches it here; the host binds it before the first scene loads.
    static KeyValueStore& shared();
    static void bindShared(KeyValueStore* store);
};

} // namespace lifesim
