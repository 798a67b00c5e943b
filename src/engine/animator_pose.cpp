// The Animator's rig: joint keys eased over time, the gait blended by ground speed, the other
// clips laid over it, the angles written to the joints' transforms.
#include "platform/animator.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

// Faster than this over the ground the object was placed, not walked: the gait ignores the jump.
constexpr float kPlacedSpeed = 25;
// How quickly the measured speed follows the object (seconds): frames with no physics step and
// frames with two read as a steady walk.
constexpr float kSpeedSmoothing = 0.15f;

// Each angle is blended on its own with no turn the short way round: halfway from 170 to -170 is
// 0, not 180.
Vec3 mix(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Flat at both ends, as a curve's keys with no tangents.
Vec3 ease(const JointKey& a, float ta, const JointKey& b, float tb, float time) {
    // Without a positive span the division below would have no meaning, so the earlier key's
    // angles stand.
    if (!(tb > ta)) return a.angles;
    float u = std::clamp((time - ta) / (tb - ta), 0.f, 1.f);
    return mix(a.angles, b.angles, u * u * (3 - 2 * u));
}

// Euler angles as a person writes them: -180 to 180 rather than 0 to 360.
float signedAngle(float degrees) {
    // Makes 350 into -10, so that a blend to 10 turns through 20 degrees rather than 340.
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace

// The keys must be in time order. In a loop the gap between the last key and the first is eased
// across the seam: with keys at 0.2 and 0.8 and length 1, time 0.1 takes the last key as if at
// -0.2 and is 0.3 / 0.4 = 0.75 of the way to the first.
Vec3 jointAngles(const std::vector<JointKey>& keys, float time, float length, bool loop) {
    if (keys.empty()) return {};
    const JointKey& first = keys.front();
    const JointKey& last = keys.back();
    if (loop && length > 0) {
        time = std::fmod(time, length);
        // fmod keeps the sign: -0.25 in a loop of length 1 becomes 0.75.
        if (time < 0) time += length;
        if (time < first.time) return ease(last, last.time - length, first, first.time, time);
        if (time >= last.time) return ease(last, last.time, first, first.time + length, time);
    } else {
        if (time <= first.time) return first.angles;
        if (time >= last.time) return last.angles;
    }
    // The cases above leave only times from the first key up to, but not at, the last, so there is
    // a key on either side.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const JointKey& k) { return t < k.time; });
    const JointKey& b = *next;
    const JointKey& a = *(next - 1);
    return ease(a, a.time, b, b.time, time);
}

// Sorts a clip's keys into one track per joint. A track names its joint by index, which stays good
// when the joint list grows and its storage moves. A joint that is not found is logged and its
// keys are dropped.
std::vector<Animator::Track> Animator::tracksOf(const AnimationClip& clip) {
    std::vector<Track> tracks;
    for (const JointKey& key : clip.joints) {
        auto joint = std::find_if(joints_.begin(), joints_.end(),
                                  [&](const Joint& j) { return j.path == key.joint; });
        if (joint == joints_.end()) {
            GameObject* object = gameObject().findPath(key.joint);
            if (!object) {
                log("error: Animator on " + gameObject().path() + " has no joint " + key.joint);
                continue;
            }
            // A joint met for the first time starts from the angles it has now, so a fading clip
            // leaves from the present pose.
            Vec3 now = object->transform().localEulerAngles();
            Joint added{
                key.joint, {}, {signedAngle(now.x), signedAngle(now.y), signedAngle(now.z)}};
            added.object = object;
            joints_.push_back(std::move(added));
            joint = joints_.end() - 1;
        }
        size_t index = size_t(joint - joints_.begin());
        auto track = std::find_if(tracks.begin(), tracks.end(),
                                  [&](const Track& t) { return t.joint == index; });
        if (track == tracks.end()) {
            tracks.push_back({index, {}});
            track = tracks.end() - 1;
        }
        track->keys.push_back(key);
    }
    // jointAngles finds its keys by binary search and needs this order.
    for (Track& track : tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const JointKey& a, const JointKey& b) { return a.time < b.time; });
    return tracks;
}

// Counts movement along x and z only, so falling or climbing straight up is no walking speed.
void Animator::measureGroundSpeed(double step) {
    Vec3 at = transform().position();
    if (!measured_) {
        measured_ = true;
        lastPosition_ = at;
        return;
    }
    if (!(step > 0)) return; // a pause moves nothing and changes nothing
    float dx = at.x - lastPosition_.x, dz = at.z - lastPosition_.z;
    // Stored before the jump is tested, so a placed object loses one measurement and the next is
    // taken from its new place.
    lastPosition_ = at;
    float speed = std::sqrt(dx * dx + dz * dz) / float(step);
    if (speed > kPlacedSpeed) return;
    // A step of 0.03 closes 0.03 / 0.15 = 0.2 of the gap: from 0 towards 5 the speed becomes 1.
    // The cap keeps a long frame from overshooting.
    groundSpeed_ += (speed - groundSpeed_) * std::min(1.f, float(step) / kSpeedSmoothing);
}

// The order is the rule: the gait gives the base pose, the other clips are mixed over it in the
// order they started, and the touched joints are written last.
void Animator::pose(double step) {
    if (joints_.empty()) return;
    std::vector<char>& touched = touched_;
    touched.assign(joints_.size(), 0);

    if (hasGait_) {
        measureGroundSpeed(step);
        // The gait clips by speed, and the two (or one) whose poses make this speed's.
        std::vector<const Playing*>& gait = gait_;
        gait.clear();
        for (const Playing& p : playing_)
            if (p.clip->isGait()) gait.push_back(&p);
        std::sort(gait.begin(), gait.end(), [](const Playing* a, const Playing* b) {
            if (a->clip->gaitSpeed != b->clip->gaitSpeed)
                return a->clip->gaitSpeed < b->clip->gaitSpeed;
            return a->id < b->id;
        });
        std::vector<float>& weight = gaitWeights_;
        weight.assign(gait.size(), 0.f);
        if (!gait.empty()) {
            // Finds the fastest gait not above the ground speed. With gaits at 0, 2 and 6 and a
            // speed of 3, it stops at 2 and t is 0.25, so the weights are 0, 0.75 and 0.25. Above
            // the last gait that one has all the weight.
            size_t i = 0;
            while (i + 1 < gait.size() && groundSpeed_ >= gait[i + 1]->clip->gaitSpeed) ++i;
            weight[i] = 1;
            if (i + 1 < gait.size()) {
                float from = gait[i]->clip->gaitSpeed, to = gait[i + 1]->clip->gaitSpeed;
                float t = std::clamp((groundSpeed_ - from) / (to - from), 0.f, 1.f);
                weight[i] = 1 - t;
                weight[i + 1] = t;
            }
        }
        // Cycles per second, blended like the poses: 0.75 of a 1 s clip and 0.25 of a 0.5 s clip
        // give 1.25. One phase for all the gaits keeps their strides in step while the weights
        // shift.
        double rate = 0;
        for (size_t i = 0; i < gait.size(); ++i)
            if (gait[i]->clip->length > 0) rate += weight[i] / gait[i]->clip->length;
        gaitPhase_ = std::fmod(gaitPhase_ + step * rate, 1.0);
        for (size_t i = 0; i < gait.size(); ++i)
            for (const Track& track : gait[i]->tracks) {
                Joint& joint = joints_[track.joint];
                // The weighted angles are summed, so the first track to reach a joint clears last
                // frame's sum. This happens at weight 0 too: a joint keyed only by an unweighted
                // gait goes to zero.
                if (!touched[track.joint]) joint.angles = {};
                touched[track.joint] = 1;
                if (weight[i] <= 0) continue;
                float length = gait[i]->clip->length;
                // The phase is a fraction of the cycle: 0.5 in a clip of 0.8 s reads the keys at
                // 0.4 s.
                Vec3 a = jointAngles(track.keys, float(gaitPhase_) * length, length, true);
                joint.angles = {joint.angles.x + a.x * weight[i], joint.angles.y + a.y * weight[i],
                                joint.angles.z + a.z * weight[i]};
            }
    }

    for (const Playing& p : playing_) {
        if (p.clip->isGait() || p.tracks.empty()) continue;
        const AnimationClip& clip = *p.clip;
        float time = float(std::min(p.elapsed, double(clip.length)));
        // Age runs on through loops, unlike elapsed, so a clip fades in once: at age 0.1 with a
        // fade of 0.2 it takes half.
        float take = clip.fade > 0 ? std::min(1.f, float(p.age) / clip.fade) : 1.f;
        for (const Track& track : p.tracks) {
            Joint& joint = joints_[track.joint];
            joint.angles =
                mix(joint.angles, jointAngles(track.keys, time, clip.length, clip.loop), take);
            touched[track.joint] = 1;
        }
    }

    // What an animator higher up poses is its own this frame.
    std::vector<const Animator*>& above = above_;
    above.clear();
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Animator* a = o->getComponent<Animator>(); a && a->isActiveAndEnabled())
            above.push_back(a);
    // A joint whose object has gone is passed over, and so is one that no clip touched, whose
    // transform is left alone.
    for (size_t i = 0; i < joints_.size(); ++i)
        if (touched[i])
            if (GameObject* object = joints_[i].object.get())
                if (std::none_of(above.begin(), above.end(),
                                 [object](const Animator* a) { return a->laysOver(object); }))
                    object->transform().setLocalEulerAngles(joints_[i].angles);
}

// Gaits do not count, so an animator further down keeps its joints against a higher one's gait but
// gives way to its other clips.
bool Animator::laysOver(const GameObject* joint) const {
    for (const Playing& p : playing_) {
        if (p.clip->isGait()) continue;
        for (const Track& track : p.tracks)
            if (joints_[track.joint].object.get() == joint) return true;
    }
    return false;
}

} // namespace lifesim
