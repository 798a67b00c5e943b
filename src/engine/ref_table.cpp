// The slot table behind weak references: a slot per live object or component, with a generation
// that moves on when the slot is freed, so an old handle never finds the slot's next owner.
#include "platform/ref.h"

#include <vector>

namespace lifesim {

namespace {
using Slot = RefTable::Slot;

struct Slots {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free; // indexes into slots
    std::size_t live = 0;
};

Slots& table() {
    static Slots* slots = new Slots(); // never freed: objects may outlive static destruction
    return *slots;
}
} // namespace

// Publishes where the slots are after they move, for the inline look-up.
struct RefTableStorage {
    static void publish(const Slots& t) {
        RefTable::slots_ = t.slots.data();
        RefTable::slotCount_ = static_cast<std::uint32_t>(t.slots.size());
    }
};

RefId RefTable::acquire(void* target) {
    Slots& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        RefTableStorage::publish(t);
    }
    t.slots[index].target = target;
    ++t.live;
    return RefId{index + 1, t.slots[index].generation};
}

void RefTable::release(RefId id) {
    if (id.index == 0) return;
    Slots& t = table();
    Slot& slot = t.slots[id.index - 1];
    if (slot.generation != id.generation || !slot.target) return;
    slot.target = nullptr;
    if (++slot.generation == 0) slot.generation = 1; // 0 never names a live target
    t.free.push_back(id.index - 1);
    --t.live;
}

std::size_t RefTable::liveSlots() {
    return table().live;
}

} // namespace lifesim
