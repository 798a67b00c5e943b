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
// Clips may also pose a rig: the joints are objects below the animator's object, each turned at
// its joint (its rest pose is no rotation), and a clip's `joints` keys are "TIME PATH X Y Z", the
// local Euler angles of the joint at PATH at that time. Between two keys of a joint the angles
// ease from one to the other (flat at every key); before the first key and after the last they
// hold, except that a looping clip ("loop": true) eases from its last key back to its first at
// its length and plays again, its events on every pass. The poses are written in the same update:
// - the clips with a `gaitSpeed` (0 or more) are the gait: entry clips that loop, played together
//   on one shared cycle, blended by how fast the animator's object moves over the ground (its
//   world position, whatever moves it): standing still is the slowest clip's pose, between two
//   clips' speeds their poses mix in proportion, beyond the fastest it is the fastest's;
// - every other clip with keys then poses the joints it names over the gait, in the order the
//   clips started (the latest wins), taking each joint over from where it stands during its first
//   `fade` seconds; a clip that has run its length holds its last pose while its parameter stays
//   as it is (it no longer counts as playing);
// - a joint that no clip names keeps the angles it had last.
//
// The loader refuses a clip whose parameter the animator does not list, an event past the clip's
// length, or an event that no component on the object answers (or answers with the wrong
// argument), a joint key past the clip's length, at a path with no object below the animator's,
// or twice at one time, a looping clip without a length, and a gait clip with a parameter or
// events. Setting or reading a parameter the animator does not list writes an error line.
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

// One key of a joint: "TIME PATH X Y Z" in scene data, PATH below the animator's object.
struct JointKey {
    float time = 0;
    std::string joint;
    Vec3 angles; // local Euler angles in degrees, as Transform::setLocalEulerAngles takes them
};

// Reads "TIME PATH X Y Z", or fails with what is wrong.
Result<JointKey> parseJointKey(std::string_view text);

template <> struct FieldCodec<JointKey> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string refType() { return {}; }
    static Status assign(JointKey& field, const FieldScalar& value) {
        Result<JointKey> key = parseJointKey(std::get<std::string>(value));
        if (key) field = std::move(*key);
        return key.status();
    }
};

// A joint's angles at `time` from its keys (in time order, none past `length`), as a clip plays
// them: eased between keys, held outside them, and wrapping round to the first key at `length`
// when the clip loops.
Vec3 jointAngles(const std::vector<JointKey>& keys, float time, float length, bool loop);

class AnimationClip : public Component {
    LIFESIM_COMPONENT(AnimationClip)
public:
    std::string parameter; // turning it true starts the clip; empty: the entry animation
    bool when = true;      // false: the clip starts when the parameter turns false instead
    float length = 1;      // seconds
    std::vector<AnimationEvent> events;
    bool loop = false;            // plays again from the start at its length
    std::vector<JointKey> joints; // the pose keys of the rig below the animator's object
    float gaitSpeed = -1;         // 0 or more: a gait clip, the pose at this ground speed (m/s)
    float fade = 0.2f;            // seconds over which the clip takes its joints over

    bool isGait() const { return gaitSpeed >= 0; }
    static Status checkInPlace(const AnimationClip& clip);

    static void describe(Describe<AnimationClip>& d) {
        d.field("parameter", &AnimationClip::parameter)
            .field("when", &AnimationClip::when)
            .field("length", &AnimationClip::length)
            .field("events", &AnimationClip::events)
            .field("loop", &AnimationClip::loop)
            .field("joints", &AnimationClip::joints)
            .field("gaitSpeed", &AnimationClip::gaitSpeed)
            .field("fade", &AnimationClip::fade);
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
    // Clips under way (not those holding their last pose), for tools and tests.
    std::size_t playingCount() const;
    // How fast the object moves over the ground, as the gait sees it (m/s, smoothed).
    float groundSpeed() const { return groundSpeed_; }

    static void describe(Describe<Animator>& d) { d.field("parameters", &Animator::parameters); }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    // One joint's keys in a clip, the joint being an entry of joints_.
    struct Track {
        std::size_t joint;
        std::vector<JointKey> keys; // in time order
    };
    struct Joint {
        std::string path;
        Ref<GameObject> object;
        Vec3 angles; // as last written
    };
    struct Playing {
        unsigned id;
        AnimationClip* clip;
        std::vector<AnimationEvent> events; // the clip's, in time order
        std::size_t nextEvent = 0;
        double elapsed = 0;
        long long startFrame = 0; // it does not advance in the frame it started
        std::vector<Track> tracks;
        bool holding = false; // run its length: only its last pose is left
        double age = 0;       // seconds since it started, over every pass
    };
    // Starts the enabled clips of the parameter that play when it turns to `value`.
    void start(std::string_view parameter, bool value);
    // Stops the clips of the parameter that play when it turns to `value`.
    void stop(std::string_view parameter, bool value);
    Playing* find(unsigned id);
    void fire(const AnimationEvent& event);
    void reportUnknown(std::string_view name) const;
    // The pose side (animator_pose.cpp): the tracks of a clip, with its joints looked up once.
    std::vector<Track> tracksOf(const AnimationClip& clip);
    void measureGroundSpeed(double step);
    void pose(double step);
    // Whether a clip of this animator under way poses that joint: an animator higher up the
    // tree lays its clips over those of the ones below it (a player's pick-up over his gait).
    bool laysOver(const GameObject* joint) const;

    std::vector<std::string> trueParameters_;
    std::vector<Playing> playing_;
    unsigned nextId_ = 1;
    std::vector<Joint> joints_;
    bool hasGait_ = false;
    double gaitPhase_ = 0; // the shared cycle of the gait clips, 0 to 1
    float groundSpeed_ = 0;
    bool measured_ = false;
    Vec3 lastPosition_;
    // Scratch of onUpdate() and pose(), kept to spare the allocations.
    std::vector<unsigned> updating_;
    std::vector<char> touched_;
    std::vector<const Playing*> gait_;
    std::vector<float> gaitWeights_;
    std::vector<const Animator*> above_;
};

} // namespace lifesim
