/*
 * Plays an object's animation clips and fires their timed events as operations on the object's own
 * components. Clip data comes in as text lines, which are parsed here and then checked against the
 * object the clip sits on. Enabling the animator starts the entry clips, and a changed parameter
 * stops the clips of its old value and starts those of the new one. Each update moves the running
 * clips on, fires the events that have come due, and ends by posing the joints. All of this shares
 * the list of playing clips, which an event may change in the middle of an update, so clips are
 * followed by id there.
 */
#include "platform/animator.h"

#include "platform/engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lifesim {

namespace {

// Elapsed time is a sum of frame steps and can fall just short by rounding: an event at 0.5 still
// fires when the sum is 0.4999995. Keys of one joint closer together than this count as
// simultaneous.
constexpr double kTimeTolerance = 1e-6;

// Splits at spaces and tabs, a run of them counting as one gap, so no word is empty. The views
// point into the text, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// True only when the number takes up the entire word: "12x" is refused, though out already holds
// 12 by then. A leading plus sign is refused too.
template <class N> bool whole(std::string_view word, N& out) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// The first component on the object that describes the operation.
Component* answering(const GameObject& object, std::string_view operation,
                     const OperationInfo** info) {
    for (auto& c : object.components())
        if (const OperationInfo* op = c->typeInfo().findOperation(operation)) {
            *info = op;
            return c.get();
        }
    return nullptr;
}

// Gives the shortest digits that read back as the same double, and 32 characters hold any of them.
// The result is not terminated, hence the explicit end.
std::string timeText(double seconds) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, result.ptr);
}

} // namespace

// Reads "0.5 Honk 2" as time 0.5, operation Honk, argument 2. Whether any component has such an
// operation is not known here; checkInPlace looks for it.
Result<AnimationEvent> parseAnimationEvent(std::string_view text) {
    const Failure expected{"expected \"TIME OPERATION\" or \"TIME OPERATION INTEGER\", found \"" +
                           std::string(text) + "\""};
    std::vector<std::string_view> parts = words(text);
    if (parts.size() != 2 && parts.size() != 3) return expected;
    AnimationEvent event;
    // from_chars also reads "inf" and "nan", which could not be ordered or reached as times.
    if (!whole(parts[0], event.time) || !std::isfinite(event.time)) return expected;
    if (event.time < 0)
        return fail("an event's time cannot be negative, found \"" + std::string(text) + "\"");
    event.operation = std::string(parts[1]);
    if (parts.size() == 3) {
        int argument = 0;
        if (!whole(parts[2], argument)) return expected;
        // With two words the argument stays unset, which is not the same as 0: it is compared
        // later with whether the operation takes an integer.
        event.argument = argument;
    }
    return event;
}

// The path is a single word, so a joint whose name has a space in it makes six words or more and
// is refused.
Result<JointKey> parseJointKey(std::string_view text) {
    const Failure expected{"expected \"TIME PATH X Y Z\", found \"" + std::string(text) + "\""};
    std::vector<std::string_view> parts = words(text);
    if (parts.size() != 5) return expected;
    JointKey key;
    float angles[3] = {0, 0, 0};
    if (!whole(parts[0], key.time) || !std::isfinite(key.time)) return expected;
    for (int i = 0; i < 3; ++i)
        if (!whole(parts[size_t(2 + i)], angles[i]) || !std::isfinite(angles[i])) return expected;
    if (key.time < 0)
        return fail("a joint key's time cannot be negative, found \"" + std::string(text) + "\"");
    key.joint = std::string(parts[1]);
    key.angles = {angles[0], angles[1], angles[2]};
    return key;
}

// ---- AnimationClip ----

Status AnimationClip::checkInPlace(const AnimationClip& clip) {
    // Stops at the first problem and returns it. The clip is only read, never corrected.
    const GameObject& object = clip.gameObject();
    const Animator* animator = object.getComponent<Animator>();
    if (!animator)
        return fail("an AnimationClip plays on an Animator of its own object, and it has none");
    // An empty parameter marks an entry clip, which starts when the animator is enabled and so
    // needs no parameter to exist.
    if (!clip.parameter.empty() && !animator->hasParameter(clip.parameter))
        return fail("the Animator here has no parameter \"" + clip.parameter +
                    "\" to start this clip");
    // Written as a negated comparison so that a length that is not a number is refused as well;
    // the same goes for the checks below.
    if (!(clip.length >= 0)) return fail("length cannot be negative");
    if (!(clip.fade >= 0)) return fail("fade cannot be negative");
    if (clip.loop && !(clip.length > 0)) return fail("a looping clip needs a length above 0");
    // Gait clips run on a shared cycle outside the event loop of onUpdate, so an event on one
    // would not fire, and the cycle's rate divides by the length.
    if (clip.isGait()) {
        if (!clip.parameter.empty())
            return fail("a gait clip (gaitSpeed) plays from the start: its parameter must be \"\"");
        if (!clip.events.empty()) return fail("a gait clip (gaitSpeed) fires no events");
        if (!(clip.length > 0)) return fail("a gait clip (gaitSpeed) needs a length above 0");
    }
    for (size_t i = 0; i < clip.joints.size(); ++i) {
        const JointKey& key = clip.joints[i];
        std::string where = "joint key " + std::to_string(i) + " (" + key.joint + ")";
        if (key.time > clip.length + kTimeTolerance)
            return fail(where + " at " + timeText(key.time) + " s is past the clip's length of " +
                        timeText(clip.length) + " s");
        if (!object.findPath(key.joint))
            return fail(where + ": there is no object " + key.joint + " below this object");
        // Two keys of one joint at the same time leave no span to ease across. Each key is
        // compared with those before it, so the message can name the earlier one.
        for (size_t j = 0; j < i; ++j)
            if (clip.joints[j].joint == key.joint &&
                std::abs(clip.joints[j].time - key.time) <= kTimeTolerance)
                return fail(where + ": joint key " + std::to_string(j) + " is at " +
                            timeText(key.time) + " s too");
    }
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& event = clip.events[i];
        std::string where = "event " + std::to_string(i) + " (" + event.operation + ")";
        if (event.time > clip.length + kTimeTolerance)
            return fail(where + " at " + timeText(event.time) + " s is past the clip's length of " +
                        timeText(clip.length) + " s");
        const OperationInfo* op = nullptr;
        if (!answering(object, event.operation, &op))
            return fail(where + ": no component on this object has an operation " +
                        event.operation);
        // fire makes the same comparison at run time and runs nothing on a mismatch, so it is
        // reported here before play.
        if (op->takesInt != event.argument.has_value())
            return fail(where + ": " + event.operation +
                        (op->takesInt ? " takes an integer" : " takes no integer"));
    }
    return {};
}

// ---- Animator ----

bool Animator::hasParameter(std::string_view name) const {
    return std::find(parameters.begin(), parameters.end(), name) != parameters.end();
}

// Only the names that are true are stored, so a known parameter that was never set reads false. An
// unknown one also reads false, but is logged.
bool Animator::getBool(std::string_view name) const {
    if (!hasParameter(name)) {
        reportUnknown(name);
        return false;
    }
    return std::find(trueParameters_.begin(), trueParameters_.end(), name) != trueParameters_.end();
}

void Animator::setBool(std::string_view name, bool value) {
    if (!hasParameter(name)) {
        reportUnknown(name);
        return;
    }
    auto it = std::find(trueParameters_.begin(), trueParameters_.end(), name);
    bool was = it != trueParameters_.end();
    // Setting the value it already has must not restart the clips that are playing for it.
    if (was == value) return;
    if (value)
        trueParameters_.emplace_back(name);
    else
        trueParameters_.erase(it);
    // The old value's clips go before the new ones come. While the animator is off the value is
    // still recorded, but no clip starts, and enabling it later starts the entry clips only.
    stop(name, !value);
    if (isActiveAndEnabled()) start(name, value);
}

void Animator::start(std::string_view parameter, bool value) {
    for (auto& c : gameObject().components()) {
        auto* clip = dynamic_cast<AnimationClip*>(c.get());
        if (!clip || !clip->enabled() || clip->parameter != parameter) continue;
        if (!parameter.empty() && clip->when != value) continue; // an entry clip has no value
        // The events are copied so that they can be sorted without touching the clip. The frame
        // number keeps onUpdate from advancing the clip in the frame that started it.
        Playing playing{nextId_++,      clip, clip->events, 0, 0, engine().frameCount(),
                        tracksOf(*clip)};
        if (clip->isGait()) hasGait_ = true;
        // Stable, so events at the same time fire in the order the clip lists them.
        std::stable_sort(
            playing.events.begin(), playing.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        playing_.push_back(std::move(playing));
    }
}

// Events still to come are dropped without firing. Erasing moves the other entries, so a pointer
// to a Playing does not outlive this call.
void Animator::stop(std::string_view parameter, bool value) {
    std::erase_if(playing_, [&](const Playing& p) {
        return p.clip->parameter == parameter && p.clip->when == value;
    });
}

// Measuring starts afresh, so a move made while the animator was off is not taken for speed.
void Animator::onEnabled() {
    measured_ = false;
    groundSpeed_ = 0;
    start("", true); // the entry animation
}

void Animator::onDisabled() {
    playing_.clear();
    hasGait_ = false;
}

std::size_t Animator::playingCount() const {
    return size_t(std::count_if(playing_.begin(), playing_.end(),
                                [](const Playing& p) { return !p.holding; }));
}

// Null when the clip has been stopped. The pointer holds only until the playing list next changes.
Animator::Playing* Animator::find(unsigned id) {
    for (Playing& p : playing_)
        if (p.id == id) return &p;
    return nullptr;
}

void Animator::onUpdate() {
    // An event may start or stop clips, or switch this animator off: work from the ids of the
    // clips that were playing when the update began and look each up again after every event.
    // The gait clips play on their shared cycle, in pose().
    std::vector<unsigned>& ids = updating_; // kept: a steady frame allocates nothing
    ids.clear();
    for (const Playing& p : playing_)
        if (p.startFrame != engine().frameCount() && !p.holding && !p.clip->isGait())
            ids.push_back(p.id);
    double step = engine().deltaTime();
    for (unsigned id : ids) {
        Playing* p = find(id);
        if (!p) continue;
        p->elapsed += step;
        p->age += step;
        // At most two wraps. With length 1, 3.2 elapsed fires the rest of this pass and leaves
        // 2.2; the next pass fires whole, and fmod leaves 0.2. Events up to 0.2 in the new pass
        // wait for the next update.
        for (bool wrapped = false;;) {
            while (p && p->nextEvent < p->events.size() &&
                   p->events[p->nextEvent].time <= p->elapsed + kTimeTolerance) {
                // Copied, and the index moved on, before firing: the event may erase or move this
                // entry, and it must not fire a second time.
                AnimationEvent event = p->events[p->nextEvent++];
                fire(event);
                // Leaves the whole update, the pose included, as the event has switched the
                // animator off or doomed its object.
                if (!isActiveAndEnabled() || gameObject().destroyPending()) return;
                p = find(id);
            }
            double length = p ? p->clip->length : 0;
            if (!p || !p->clip->loop || !(length > 0) || p->elapsed + kTimeTolerance < length)
                break;
            // The pass is over: the next one begins, its events with it (one pass a frame at
            // most, however long the frame).
            p->elapsed = wrapped ? std::fmod(p->elapsed, length) : p->elapsed - length;
            p->nextEvent = 0;
            if (wrapped) break;
            wrapped = true;
        }
        // A finished clip with joint tracks stays in the list and holds its last pose until its
        // parameter changes or the animator is switched off; one without tracks has nothing left
        // to do and is removed.
        if (p && !p->clip->loop && p->elapsed + kTimeTolerance >= p->clip->length &&
            p->nextEvent >= p->events.size()) {
            if (p->tracks.empty())
                std::erase_if(playing_, [id](const Playing& q) { return q.id == id; });
            else
                p->holding = true;
        }
    }
    for (Playing& p : playing_)
        if (p.holding) p.age += step; // a short clip may end before its fade has taken over
    // Posing comes after the events, so a clip that one of them started already counts in this
    // frame's pose.
    pose(step);
}

// Looks the operation up at each firing, as the components may have changed since the clip was
// checked. A failed lookup is logged and the clip plays on.
void Animator::fire(const AnimationEvent& event) {
    const OperationInfo* op = nullptr;
    Component* target = answering(gameObject(), event.operation, &op);
    if (!target || op->takesInt != event.argument.has_value()) {
        log("error: Animator on " + gameObject().path() + " cannot fire the event " +
            event.operation + ": no component on its object answers it");
        return;
    }
    runOperation(*target, *op, event.argument.value_or(0));
}

void Animator::reportUnknown(std::string_view name) const {
    log("error: Animator on " + gameObject().path() + " has no parameter \"" + std::string(name) +
        "\"");
}

} // namespace lifesim
