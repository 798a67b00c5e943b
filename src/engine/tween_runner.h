// The tweens of one world, advanced in the tween phase of the frame.
#pragma once

#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/image.h"

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace lifesim {

struct TweenState {
    enum class Kind { Move, LocalMove, MoveX, LocalRotate, Scale, Fade };
    Kind kind = Kind::Move;
    Ref<GameObject> object; // the target's object: once it is gone, the tween ends silently
    Ref<Image> image;       // empty unless a fade; otherwise the object's transform moves
    Ref<Component> owner;   // set with the callback: once it is gone, the callback is dropped
    Vec3 fromVec, toVec;
    Quat fromRot, toRot;
    float fromValue = 0, toValue = 0;
    float seconds = 0;
    double elapsed = 0;
    long long madeInFrame = 0;
    Ease ease = Ease::OutQuad;
    bool snapping = false;
    bool ended = false;
    std::function<void()> onComplete;
};

class TweenRunner : public Tweens {
public:
    // frameNow tells the runner which frame a new tween is made in.
    // errors hears of a completion callback that failed; the other tweens go on.
    TweenRunner(std::function<long long()> frameNow,
                std::function<void(const GameObject&, std::string_view)> errors)
        : frameNow_(std::move(frameNow)), errors_(std::move(errors)) {}

    Tween move(Transform& target, Vec3 to, float seconds, bool snapping) override;
    Tween localMove(Transform& target, Vec3 to, float seconds, bool snapping) override;
    Tween moveX(Transform& target, float toX, float seconds, bool snapping) override;
    Tween localRotate(Transform& target, Vec3 toEuler, float seconds) override;
    Tween scale(Transform& target, float to, float seconds) override;
    Tween fade(Image& target, float toAlpha, float seconds) override;

    void advance(long long frame, double scaledStep);
    size_t playingCount() const;

private:
    Tween add(std::shared_ptr<TweenState> state);
    static void apply(TweenState& s, GameObject& object, float t);

    std::function<long long()> frameNow_;
    std::function<void(const GameObject&, std::string_view)> errors_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

} // namespace lifesim
