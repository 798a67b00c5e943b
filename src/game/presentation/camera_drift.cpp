/*
 * Enabling starts one sequence that puts the object on the first mark, then loops over the marks,
 * starting two tweens a leg and waiting on the move alone.
 */
#include "game/presentation/camera_drift.h"

#include "platform/engine.h"
#include "platform/tween.h"

namespace lifesim {

void CameraDrift::onEnabled() {
    if (marks.empty()) return;
    startSequence(drift(), "drift");
}

Sequence CameraDrift::drift() {
    auto standAt = [this](const GameObject& mark) {
        transform().setPosition(mark.transform().position());
        transform().setRotation(mark.transform().rotation());
    };
    if (GameObject* first = marks.front().get()) standAt(*first);
    // With one mark, marks[1] below would be out of range; the negated test also stops a NaN
    // `seconds`.
    if (marks.size() < 2 || !(seconds > 0)) co_return;
    for (size_t next = 1;; next = (next + 1) % marks.size()) {
        GameObject* mark = marks[next].get();
        if (!mark) {
            logError("has no mark " + std::to_string(next) + " to drift to");
            co_return;
        }
        Tweens& tweens = engine().tweens();
        // Not awaited: it has the move's length and easing, so both end together.
        tweens.localRotate(transform(), mark->transform().eulerAngles(), seconds)
            .setEase(Ease::InOutQuad);
        co_await WaitForTween{tweens.move(transform(), mark->transform().position(), seconds)
                                  .setEase(Ease::InOutQuad)};
    }
}

} // namespace lifesim
