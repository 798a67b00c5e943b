// Weak references between scene objects and components.
//
// Objects and components are destroyed in the middle of a scene (a one-shot mission object, a shop
// item after its purchase, a car swapped out). Everything that scene data sets, or that a
// component keeps, pointing at another object or component is a Ref: a generational handle (slot
// index plus generation) that reads as empty once its target is gone, instead of a pointer that
// dangles.
//
//   Ref<GameObject> door;        // set from scene data by path, or from code: door = &object;
//   if (door) door->setActive(false);
//   if (Text* label = caption.get()) label->text = "Hello";
//
// Handles live in one table for the process (every object and component takes a slot when it is
// made and frees it when it is freed); all of it runs on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace lifesim {

struct RefId {
    std::uint32_t index = 0; // slot, plus one; 0 is no target
    std::uint32_t generation = 0;
    friend bool operator==(RefId, RefId) = default;
};

// The table behind every Ref. Taking and freeing slots lives in the engine; looking one up is
// inline, because every use of a Ref does it (a frame of tweens does it once per tween).
struct RefTable {
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
    };
    static RefId acquire(void* target);
    static void release(RefId id);
    static void* lookup(RefId id) {
        if (id.index == 0 || id.index > slotCount_) return nullptr;
        const Slot& slot = slots_[id.index - 1];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    static std::size_t liveSlots(); // for tests and leak checks

private:
    friend struct RefTableStorage;
    static inline const Slot* slots_ = nullptr; // the engine's slot array, as it stands now
    static inline std::uint32_t slotCount_ = 0;
};

// The handle an object or component owns: it takes a slot on construction and frees it on
// destruction; copies are refused.
class RefSlot {
public:
    explicit RefSlot(void* target) : id_(RefTable::acquire(target)) {}
    ~RefSlot() { RefTable::release(id_); }
    RefSlot(const RefSlot&) = delete;
    RefSlot& operator=(const RefSlot&) = delete;
    RefId id() const { return id_; }

private:
    RefId id_;
};

// A Ref target names the base it registered its slot with (`using RefBase = Component;`) and
// answers `RefId refId() const`.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live target (or null). Implicit, so that code writes `field = &object;`.
    Ref(T* target) : id_(target ? target->refId() : RefId{}) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.get()) {}

    // The target, or null once it has been destroyed (or when none was set).
    T* get() const {
        void* live = RefTable::lookup(id_);
        return live ? static_cast<T*>(static_cast<typename T::RefBase*>(live)) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = {}; }
    RefId id() const { return id_; }

    // Two references are equal when they name the same live target (two empty ones are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    RefId id_;
};

} // namespace lifesim
