/*
 * Moves, rotates, scales and fades objects over scaled time. A factory method records the start
 * value and the target in a shared state, add() stamps it with the current frame and lists it, and
 * advance() then adds the step to each playing tween, lets apply() write the eased value, and runs
 * the completion callback at the end. The Tween handle locks the same state, so its changes take
 * effect at the next advance. Values are computed from the recorded start, not from the last
 * frame, so of two tweens on one property the later in the list wins.
 */
#include "engine/tween_runner.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {
// In seconds. Summed steps can fall just short of the duration: ten steps of 0.1 add up to
// slightly less than 1 in a double, and without the slack a one-second tween would need an
// eleventh frame.
constexpr double kTolerance = 1e-6;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
Vec3 rounded(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

Quat slerpShortest(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) { // the other sign of the same rotation is the shorter way
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Close to 1 the angle is tiny (about 0.03 radians at 0.9995) and the divisions by its sine
    // below lose precision, so a normalized straight blend is used. It also keeps a dot rounded
    // above 1 away from acos, which would give NaN.
    if (dot > 0.9995f)
        return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}
            .normalized();
    float theta = std::acos(dot);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .normalized();
}
} // namespace

// Each curve takes 0 to 0 and 1 to 1. Halfway, InQuad gives 0.25 and OutQuad 0.75; the two halves
// of InOutQuad meet there at 0.5.
float applyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

// ---- the handle ----

Tween& Tween::onComplete(const Component& owner, std::function<void()> callback) {
    // A tween that has ended ignores the callback rather than running it late. A second call
    // replaces both the callback and its owner.
    if (auto s = state_.lock(); s && !s->ended) {
        s->owner = const_cast<Component*>(&owner);
        s->onComplete = std::move(callback);
    }
    return *this;
}

// May be called midway: the next step puts the same elapsed time through the new curve, so the
// value can jump.
Tween& Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

// Tests the object too, since a destroyed one is noticed here before advance() has marked the
// tween as ended.
bool Tween::isPlaying() const {
    auto s = state_.lock();
    return s && !s->ended && s->object;
}

// Just sets a flag, so it can be called from a completion callback while advance() walks the list.
// The object stays where the tween brought it, and the tween's own callback does not run.
void Tween::kill() {
    if (auto s = state_.lock()) s->ended = true;
}

// ---- making tweens ----

Tween TweenRunner::add(std::shared_ptr<TweenState> state) {
    // advance() skips a tween stamped with its own frame: one made in frame 5 first moves in frame
    // 6.
    state->madeInFrame = frameNow_();
    tweens_.push_back(state);
    return Tween(state);
}

namespace {
std::shared_ptr<TweenState> made(TweenState::Kind kind, GameObject& object, Image* image,
                                 float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->object = &object;
    s->image = image;
    s->seconds = seconds;
    return s;
}
} // namespace

Tween TweenRunner::move(Transform& target, Vec3 to, float seconds, bool snapping) {
    auto s = made(TweenState::Kind::Move, target.gameObject(), nullptr, seconds);
    // The start is read now, not at the first step; if something else moves the target in between,
    // the tween pulls it back to its own path.
    s->fromVec = target.position();
    s->toVec = to;
    s->snapping = snapping;
    return add(s);
}

Tween TweenRunner::localMove(Transform& target, Vec3 to, float seconds, bool snapping) {
    auto s = made(TweenState::Kind::LocalMove, target.gameObject(), nullptr, seconds);
    s->fromVec = target.localPosition();
    s->toVec = to;
    s->snapping = snapping;
    return add(s);
}

Tween TweenRunner::moveX(Transform& target, float toX, float seconds, bool snapping) {
    auto s = made(TweenState::Kind::MoveX, target.gameObject(), nullptr, seconds);
    s->fromValue = target.position().x;
    s->toValue = toX;
    s->snapping = snapping;
    return add(s);
}

Tween TweenRunner::localRotate(Transform& target, Vec3 toEuler, float seconds) {
    auto s = made(TweenState::Kind::LocalRotate, target.gameObject(), nullptr, seconds);
    s->fromRot = target.localRotation();
    s->toRot = Quat::euler(toEuler);
    return add(s);
}

Tween TweenRunner::scale(Transform& target, float to, float seconds) {
    auto s = made(TweenState::Kind::Scale, target.gameObject(), nullptr, seconds);
    s->fromVec = target.localScale();
    // One target for the three axes, each starting from its own scale: (2, 1, 1) scaled to 3 ends
    // at (3, 3, 3).
    s->toVec = {to, to, to};
    return add(s);
}

Tween TweenRunner::fade(Image& target, float toAlpha, float seconds) {
    auto s = made(TweenState::Kind::Fade, target.gameObject(), &target, seconds);
    s->fromValue = target.color.a;
    s->toValue = toAlpha;
    return add(s);
}

// ---- running them ----

void TweenRunner::apply(TweenState& s, GameObject& object, float t) {
    // t is linear progress from 0 to 1; the easing is applied here and nowhere else.
    float e = applyEase(s.ease, t);
    Transform* transform = &object.transform();
    switch (s.kind) {
    case TweenState::Kind::Move: {
        Vec3 v = lerp(s.fromVec, s.toVec, e);
        transform->setPosition(s.snapping ? rounded(v) : v);
        break;
    }
    case TweenState::Kind::LocalMove: {
        Vec3 v = lerp(s.fromVec, s.toVec, e);
        transform->setLocalPosition(s.snapping ? rounded(v) : v);
        break;
    }
    case TweenState::Kind::MoveX: {
        // Read afresh at each step, so that y and z stay free for other code to change while the
        // tween drives x.
        Vec3 p = transform->position();
        float x = lerp(s.fromValue, s.toValue, e);
        p.x = s.snapping ? std::round(x) : x;
        transform->setPosition(p);
        break;
    }
    case TweenState::Kind::LocalRotate:
        // The last step stores the target itself, because slerpShortest() may end on its negated
        // form.
        transform->setLocalRotation(t >= 1 ? s.toRot : slerpShortest(s.fromRot, s.toRot, e));
        break;
    case TweenState::Kind::Scale: transform->setLocalScale(lerp(s.fromVec, s.toVec, e)); break;
    case TweenState::Kind::Fade:
        // With the image gone but its object still there, nothing is written, yet the tween runs
        // on to its end and its callback.
        if (Image* image = s.image.get()) image->color.a = lerp(s.fromValue, s.toValue, e);
        break;
    }
}

void TweenRunner::advance(long long frame, double scaledStep) {
    size_t count = tweens_.size(); // tweens made during this phase start next frame
    for (size_t i = 0; i < count; ++i) {
        // A callback may add tweens, which moves the list but not the states: they are erased
        // only after the loop.
        TweenState* s = tweens_[i].get();
        if (s->ended || s->madeInFrame >= frame) continue;
        GameObject* object = s->object.get();
        if (!object) { // destroyed: the tween ends where it is, and says nothing
            s->ended = true;
            s->onComplete = nullptr;
            continue;
        }
        s->elapsed += scaledStep;
        // A duration of zero or less finishes at the first step, which also keeps the division
        // below from dividing by zero.
        bool done = s->seconds <= 0 || s->elapsed + kTolerance >= s->seconds;
        apply(*s, *object, done ? 1.0f : float(s->elapsed / s->seconds));
        if (!done) continue;
        // Set before the callback runs: inside it the tween no longer counts as playing, and the
        // final value is already applied.
        s->ended = true;
        auto callback = std::move(s->onComplete);
        // A callback belongs to its owner: one whose owner has gone is dropped.
        if (!callback || (s->owner.id().index != 0 && !s->owner)) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            errors_(*object, std::string("a tween's completion failed: ") + e.what());
        }
    }
    // Also drops the tweens killed since the last advance, including those made in this frame.
    std::erase_if(tweens_, [](auto& s) { return s->ended; });
}

// Counts by the same test as Tween::isPlaying(), so tweens made in this frame are included before
// they first move.
size_t TweenRunner::playingCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](auto& s) { return !s->ended && s->object; }));
}

} // namespace lifesim
