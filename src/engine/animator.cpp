/*
 * Plays clips, which are timed lists of operations to run on the components of one object. Event
 * texts are parsed into a time, an operation and an optional integer, and a check on the placed
 * clip finds mistakes before it plays. Changing a parameter stops the clips tied to its old value
 * and starts those tied to the new one, while enabling the animator starts the clips without a
 * parameter. Each start adds a record with its own id to the playing list; the frame update
 * advances these records and fires the events they reach.
 */
#include "platform/animator.h"

#include "platform/engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lifesim {

namespace {

constexpr double kTimeTolerance = 1e-6;

// The views point into the text, so it must outlive them. Runs of blanks count as one separator,
// and trailing blanks add no empty word.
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

// The number must fill the word: "3x" is refused because parsing stops at the x, and a value out
// of range is refused too.
template <class N> bool whole(std::string_view word, N& out) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// The first component on the object that describes the operation.
Component* answering(const GameObject& object, std::string_view operation,
                     const OperationInfo** info) {
    // The order of the components decides when several have the operation. The info is written
    // only on a match.
    for (auto& c : object.components())
        if (const OperationInfo* op = c->typeInfo().findOperation(operation)) {
            *info = op;
            return c.get();
        }
    return nullptr;
}

// Gives the shortest text that reads back as the same number, which fits well within 32
// characters.
std::string timeText(double seconds) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, result.ptr);
}

} // namespace

// "0.5 Open 3" gives time 0.5, operation Open and argument 3; "0.5 Open" leaves the argument
// empty. Whether the operation exists is left to checkInPlace, which has the object at hand.
Result<AnimationEvent> parseAnimationEvent(std::string_view text) {
    const Failure expected{"expected \"TIME OPERATION\" or \"TIME OPERATION INTEGER\", found \"" +
                           std::string(text) + "\""};
    std::vector<std::string_view> parts = words(text);
    if (parts.size() != 2 && parts.size() != 3) return expected;
    AnimationEvent event;
    // from_chars also accepts "inf" and "nan", hence the second test.
    if (!whole(parts[0], event.time) || !std::isfinite(event.time)) return expected;
    if (event.time < 0)
        return fail("an event's time cannot be negative, found \"" + std::string(text) + "\"");
    event.operation = std::string(parts[1]);
    if (parts.size() == 3) {
        int argument = 0;
        if (!whole(parts[2], argument)) return expected;
        event.argument = argument;
    }
    return event;
}

// ---- AnimationClip ----

Status AnimationClip::checkInPlace(const AnimationClip& clip) {
    const GameObject& object = clip.gameObject();
    const Animator* animator = object.getComponent<Animator>();
    if (!animator)
        return fail("an AnimationClip plays on an Animator of its own object, and it has none");
    if (!clip.parameter.empty() && !animator->hasParameter(clip.parameter))
        return fail("the Animator here has no parameter \"" + clip.parameter +
                    "\" to start this clip");
    // Written as a negation so that a length that is not a number is refused too.
    if (!(clip.length >= 0)) return fail("length cannot be negative");
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& event = clip.events[i];
        std::string where = "event " + std::to_string(i) + " (" + event.operation + ")";
        // An event exactly at the clip's end is allowed, and onUpdate fires it before dropping the
        // clip.
        if (event.time > clip.length + kTimeTolerance)
            return fail(where + " at " + timeText(event.time) + " s is past the clip's length of " +
                        timeText(clip.length) + " s");
        const OperationInfo* op = nullptr;
        if (!answering(object, event.operation, &op))
            return fail(where + ": no component on this object has an operation " +
                        event.operation);
        // Having an argument must match taking one, the same rule fire applies while playing.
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

bool Animator::getBool(std::string_view name) const {
    if (!hasParameter(name)) {
        reportUnknown(name);
        return false;
    }
    // Only the names of true parameters are stored, so a declared one that is absent reads as
    // false.
    return std::find(trueParameters_.begin(), trueParameters_.end(), name) != trueParameters_.end();
}

void Animator::setBool(std::string_view name, bool value) {
    if (!hasParameter(name)) {
        reportUnknown(name);
        return;
    }
    auto it = std::find(trueParameters_.begin(), trueParameters_.end(), name);
    bool was = it != trueParameters_.end();
    // Setting the value it already has must not restart the clips.
    if (was == value) return;
    if (value)
        trueParameters_.emplace_back(name);
    else
        trueParameters_.erase(it);
    // The value is kept even while the animator is inactive, but no clip starts then, and enabling
    // it later starts only the entry clips.
    stop(name, !value);
    if (isActiveAndEnabled()) start(name, value);
}

void Animator::start(std::string_view parameter, bool value) {
    for (auto& c : gameObject().components()) {
        auto* clip = dynamic_cast<AnimationClip*>(c.get());
        if (!clip || !clip->enabled() || clip->parameter != parameter) continue;
        if (!parameter.empty() && clip->when != value) continue; // an entry clip has no value
        Playing playing{nextId_++, clip, clip->events, 0, 0, engine().frameCount()};
        // onUpdate looks only at the next event, so they must be in order of time. A stable sort
        // keeps events of equal time as they were listed.
        std::stable_sort(
            playing.events.begin(), playing.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        playing_.push_back(std::move(playing));
    }
}

void Animator::stop(std::string_view parameter, bool value) {
    std::erase_if(playing_, [&](const Playing& p) {
        return p.clip->parameter == parameter && p.clip->when == value;
    });
}

void Animator::onEnabled() {
    start("", true); // the entry animation
}

void Animator::onDisabled() {
    // Events not yet reached are dropped. The parameters keep their values.
    playing_.clear();
}

// The pointer holds only until the playing list changes, so it must be looked up again after
// anything that may start or stop a clip.
Animator::Playing* Animator::find(unsigned id) {
    for (Playing& p : playing_)
        if (p.id == id) return &p;
    return nullptr;
}

void Animator::onUpdate() {
    // An event may start or stop clips, or switch this animator off: work from the ids of the
    // clips that were playing when the update began and look each up again after every event.
    std::vector<unsigned> ids;
    // A clip started in this frame is left out: started in frame 100, it first gains time in frame
    // 101.
    for (const Playing& p : playing_)
        if (p.startFrame != engine().frameCount()) ids.push_back(p.id);
    double step = engine().deltaTime();
    for (unsigned id : ids) {
        Playing* p = find(id);
        if (!p) continue;
        // The whole step is added first, then the events it reached fire in order: a step of 0.1
        // from zero fires those at 0.02 and 0.07 in one update.
        p->elapsed += step;
        while (p && p->nextEvent < p->events.size() &&
               p->events[p->nextEvent].time <= p->elapsed + kTimeTolerance) {
            // Copied, and the index moved on, before firing: the operation may change the playing
            // list, which would leave a reference dangling.
            AnimationEvent event = p->events[p->nextEvent++];
            fire(event);
            if (!isActiveAndEnabled() || gameObject().destroyPending()) return;
            p = find(id);
        }
        // Reaching the length is not enough; the clip stays until its last event has fired.
        if (p && p->elapsed + kTimeTolerance >= p->clip->length && p->nextEvent >= p->events.size())
            std::erase_if(playing_, [id](const Playing& q) { return q.id == id; });
    }
}

void Animator::fire(const AnimationEvent& event) {
    const OperationInfo* op = nullptr;
    Component* target = answering(gameObject(), event.operation, &op);
    // Checked again here because the object's components may differ from those present at the
    // earlier check. A failure is logged and the clip plays on.
    if (!target || op->takesInt != event.argument.has_value()) {
        log("error: Animator on " + gameObject().path() + " cannot fire the event " +
            event.operation + ": no component on its object answers it");
        return;
    }
    // The zero is passed only to operations that take no integer, as the test above has stopped
    // the other case.
    runOperation(*target, *op, event.argument.value_or(0));
}

void Animator::reportUnknown(std::string_view name) const {
    log("error: Animator on " + gameObject().path() + " has no parameter \"" + std::string(name) +
        "\"");
}

} // namespace lifesim
