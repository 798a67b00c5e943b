// The base of every component: its place on an object, its enabled flag, its lifecycle hooks and
// the timed behaviour it owns (sequences and scheduled calls).
//
// Lifecycle, each hook at most once unless said:
//   construction      field defaults only; scene data is applied after it
//   onCreated         the object is first active in the hierarchy
//   onEnabled/...     every time the component becomes, or stops being, active and enabled
//   onFirstFrame      once, in the start phase of the frame after onCreated (or of the same frame
//                     when created before that phase), before the first onUpdate
//   onUpdate, onLateUpdate, onDestroyed
#pragma once

#include "platform/describe.h"
#include "platform/ref.h"
#include "platform/sequence.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lifesim {

class Collider;
class Engine;
class GameObject;
class Transform;
struct ComponentAccess;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const TypeInfo& typeInfo() const = 0;

    // Weak references (platform/ref.h) to a component read as empty once it is destroyed.
    using RefBase = Component;
    RefId refId() const { return refSlot_.id(); }
    template <class D> static void describe(D&) {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    inline bool isActiveAndEnabled() const; // defined in object.h

    // Timed sequences owned by this component.
    SequenceHandle startSequence(Sequence sequence, std::string_view name = {});
    SequenceHandle startSequence(std::string_view describedName);
    void stopSequence(SequenceHandle handle);
    void stopSequence(std::string_view name);
    void stopAllSequences();

    // Runs a described operation of this component once, after some seconds of scaled time.
    void invoke(std::string_view operation, double seconds);
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;

    void log(std::string_view line) const;
    // A configuration error: the log line "error: TYPE on PATH WHAT", where WHAT reads on from the
    // object path ("has no Slider set", ": the scene has no fade").
    void logError(std::string_view what) const;
    // The target of a reference an operation needs; null, with the line "error: TYPE on PATH has
    // no FIELD set", when scene data left it empty or its target is gone. The caller stops the
    // operation there: `Text* label = require(caption, "caption"); if (!label) return;`
    template <class T>
    [[nodiscard]] T* require(const Ref<T>& reference, std::string_view field) const {
        if (T* target = reference.get()) return target;
        logMissing(field);
        return nullptr;
    }

protected:
    Component() = default;

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onFirstFrame() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDestroyed() {}
    // Trigger volumes on this object (platform/physics/collider.h): another collider entered,
    // stays in (every physics step) or left; `other` is that collider, its object carries the tag.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }

    // Which of onUpdate (1) and onLateUpdate (2) the type overrides: the engine visits only those
    // components every frame. LIFESIM_COMPONENT answers it for each type.
    virtual unsigned frameHooks() const { return 3; }

private:
    friend struct ComponentAccess;
    void logMissing(std::string_view field) const;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;         // onCreated has run
    bool enabledNotified_ = false; // onEnabled ran more recently than onDisabled
    bool started_ = false;         // onFirstFrame has run
    bool startQueued_ = false;
    bool destroyed_ = false;
    // Places in the engine's lists of components to update and to late-update, plus one.
    std::size_t updateSlot_ = 0;
    std::size_t lateSlot_ = 0;
    RefSlot refSlot_{this};
};

} // namespace lifesim
