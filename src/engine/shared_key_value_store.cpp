// The store of the running game, reached from anywhere through KeyValueStore::shared().
//
// The host binds the save-folder store before the first scene loads and unbinds it
// (bindShared(nullptr)) before destroying it; the bound store must outlive its binding. While
// nothing is bound, shared() returns one in-memory store for the whole process: code that reaches
// the store early, late or in a test never meets a dangling reference, but nothing it writes
// there is saved.
#include "platform/key_value_store.h"

#include "engine/memory_key_value_store.h"

#include <atomic>

namespace lifesim {

namespace {

std::atomic<KeyValueStore*> gBound{nullptr};

KeyValueStore& fallback() {
    // Never destroyed, so that code running during static destruction can still reach it.
    static auto* const store = new MemoryKeyValueStore();
    return *store;
}

} // namespace

KeyValueStore& KeyValueStore::shared() {
    KeyValueStore* const bound = gBound.load(std::memory_order_acquire);
    return bound != nullptr ? *bound : fallback();
}

void KeyValueStore::bindShared(KeyValueStore* store) {
    gBound.store(store, std::memory_order_release);
}

} // namespace lifesim
