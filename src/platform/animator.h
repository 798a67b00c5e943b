// The animation controller of a character or prop: an enabled flag, named boolean parameters and
// the clips that play when a parameter turns true. A clip is an AnimationClip component on the
// controller's own object; it names its parameter, lasts `length` seconds of scaled time and fires
// its animation events at their times. An event calls a described operation of the first
// component on the same object that has one (a sequence operation is started by name).
//
//   {"type": "Animator", "parameters": ["news"]},
//   {"type": "AnimationClip", "parameter": "news", "length": 4,
//    "events": ["1.5 TakePaper", "3 Step 2"]}
//
// Playback, all in the animator's per-frame update:
// - a parameter that turns true (from false) while the animator is active and enabled starts
//   every enabled clip of that parameter from 0; turning it false stops them where they are;
//   a clip with "when": false is the other way round, started by the parameter turning false
//   (a barrier coming down) and stopped by its turning true;
// - a clip without a parameter ("parameter": "") is the controller's entry animation: it starts
//   from 0 each time the animator becomes active and enabled, so enabling a controller that scene
//   data left off plays it (a door's, when the character first reaches it);
// - a clip started in one frame first advances in the next, by that frame's scaled time, so a
//   pause (time scale 0) holds it; events whose time has been reached fire in time order (within a
//   microsecond), and a clip ends once it has run its length;
// - disabling the animator or deactivating its object stops every clip; the parameters keep their
//   values.
//
// The loader refuses a clip whose parameter the animator does not list, an event past the clip's
// length, or an event that no component on the object answers (or answers with the wrong
// argument). Setting or reading a parameter the animator does not list writes an error line.
#pragma once

#include "platform/object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

// One animation event: "TIME OPERATION" or "TIME OPERATION INTEGER" in scene data.
struct AnimationEvent {
    float time = 0;        // seconds from the start of the clip
    std::string operation; // described on a component of the animator's object
    std::optional<int> argument;
};

// Reads "TIME OPERATION [INTEGER]", or fails with what is wrong.
Result<AnimationEvent> parseAnimationEvent(std::string_view text);

template <> struct FieldCodec<AnimationEvent> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string refType() { return {}; }
    static Status assign(AnimationEvent& field, const FieldScalar& value) {
        Result<AnimationEvent> event = parseAnimationEvent(std::get<std::string>(value));
        if (event) field = std::move(*event);
        return event.status();
    }
};

class AnimationClip : public Component {
    LIFESIM_COMPONENT(AnimationClip)
public:
    std::string parameter; // turning it true starts the clip; empty: the entry animation
    bool when = true;      // false: the clip starts when the parameter turns false instead
    float length = 1;      // seconds
    std::vector<AnimationEvent> events;

    static Status checkInPlace(const AnimationClip& clip);

    static void describe(Describe<AnimationClip>& d) {
        d.field("parameter", &AnimationClip::parameter)
            .field("when", &AnimationClip::when)
            .field("length", &AnimationClip::length)
            .field("events", &AnimationClip::events);
        d.check(&AnimationClip::checkInPlace);
    }
};

class Animator : public Component {
    LIFESIM_COMPONENT(Animator)
public:
    std::vector<std::string> parameters; // the boolean parameters, all false at the start

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
    // Clips under way, for tools and tests.
    std::size_t playingCount() const { return playing_.size(); }

    static void describe(Describe<Animator>& d) { d.field("parameters", &Animator::parameters); }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    struct Playing {
        unsigned id;
        AnimationClip* clip;
        std::vector<AnimationEvent> events; // the clip's, in time order
        std::size_t nextEvent = 0;
        double elapsed = 0;
        long long startFrame = 0; // it does not advance in the frame it started
    };
    // Starts the enabled clips of the parameter that play when it turns to `value`.
    void start(std::string_view parameter, bool value);
    // Stops the clips of the parameter that play when it turns to `value`.
    void stop(std::string_view parameter, bool value);
    Playing* find(unsigned id);
    void fire(const AnimationEvent& event);
    void reportUnknown(std::string_view name) const;

    std::vector<std::string> trueParameters_;
    std::vector<Playing> playing_;
    unsigned nextId_ = 1;
};

} // namespace lifesim
