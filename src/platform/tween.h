// Tweens: a transform's position, rotation or scale, or an image's alpha, moved to a target value
// over some seconds of scaled time.
//
//   engine().tweens().localMove(transform(), {0, 1, 0}, 1.0f).onComplete(*this, [this] { arrived();
//   });
//
// A tween starts from the value its target has when the tween is made and runs in the tween phase
// of every later frame (the frame it is made in does not count), easing out (quadratic) unless told
// otherwise. It calls its completion callback once, keeps running while the target object is
// inactive, and ends silently when the target object is destroyed. The completion callback belongs
// to an owner component (the one whose members it uses): once the owner is destroyed, it is
// dropped.
#pragma once

#include "platform/math.h"
#include "platform/sequence.h"

#include <functional>
#include <memory>

namespace lifesim {

class Component;
class Transform;
class Image;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

float applyEase(Ease ease, float t);

struct TweenState;

// A handle on a running tween; harmless once the tween has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // Called once when the tween arrives, unless owner has been destroyed by then.
    Tween& onComplete(const Component& owner, std::function<void()> callback);
    Tween& setEase(Ease ease);
    bool isPlaying() const;
    void kill(); // ends it where it is, without its completion callback

private:
    std::weak_ptr<TweenState> state_;
};

// A sequence's wait for a tween's end: arrived, killed, or its target destroyed.
//   co_await WaitForTween{engine().tweens().scale(transform(), 2, 0.5f)};
// It is asked right after the tweens advance, so the sequence goes on in the frame the tween
// arrives, with the tween's last value applied, where a completion callback would run.
class WaitForTween : public SequenceWait {
public:
    explicit WaitForTween(Tween tween) : tween_(std::move(tween)) {}
    bool ready() override { return !tween_.isPlaying(); }
    WaitPoint askedAt() const override { return WaitPoint::AfterTweens; }

private:
    Tween tween_;
};

class Tweens {
public:
    virtual ~Tweens() = default;
    // snapping: the tweened values are rounded to whole numbers.
    virtual Tween move(Transform& target, Vec3 to, float seconds, bool snapping = false) = 0;
    virtual Tween localMove(Transform& target, Vec3 to, float seconds, bool snapping = false) = 0;
    virtual Tween moveX(Transform& target, float toX, float seconds, bool snapping = false) = 0;
    // To the local rotation given by Euler angles, the shortest way round.
    virtual Tween localRotate(Transform& target, Vec3 toEuler, float seconds) = 0;
    virtual Tween scale(Transform& target, float to, float seconds) = 0; // uniform
    virtual Tween fade(Image& target, float toAlpha, float seconds) = 0;
};

} // namespace lifesim
