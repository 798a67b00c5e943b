#include "game/presentation/fader2.h"

#include "platform/engine.h"

#include <algorithm>

namespace lifesim {

void Fader2::onCreated() {
    Instance = this;
}

void Fader2::onFirstFrame() {
    FadeImg = gameObject().getComponent<Image>();
    if (!FadeImg) reportNoImage();
}

void Fader2::onDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void Fader2::FadeMe(float delay) {
    FadeDelay = delay;
    fadeComplete = false;
    FadeIn();
}

void Fader2::FadeIn() {
    Image* image = fadeImage();
    if (!image) return;
    // This request takes over the screen: a clearing under way stops, and the screen stays covered
    // until this request's own clearing begins. Clearings scheduled by earlier rises still run at
    // their time, but only for fadeComplete (see FadeOut).
    clearing_.kill();
    const unsigned request = ++requests_;
    engine().tweens().fade(*image, 1, 1).onComplete(*this, [this, request] {
        if (request == requests_) {
            if (Image* risen = fadeImage()) risen->color.a = 1;
        }
        scheduled_.push_back({engine().time() + FadeDelay, request});
        invoke("FadeOut", FadeDelay);
    });
}

void Fader2::FadeOut() {
    fadeComplete = true;
    // The clearing due now is the one scheduled earliest for the soonest time; a direct call with
    // none scheduled clears as the latest request's would.
    unsigned owner = requests_;
    if (!scheduled_.empty()) {
        auto due = std::min_element(
            scheduled_.begin(), scheduled_.end(),
            [](const ScheduledClearing& a, const ScheduledClearing& b) { return a.at < b.at; });
        owner = due->request;
        scheduled_.erase(due);
    }
    if (owner != requests_) return; // a newer request holds the screen
    Image* image = fadeImage();
    if (!image) return;
    clearing_.kill();
    clearing_ = engine().tweens().fade(*image, 0, 2);
}

// A request can come before the fader's first frame (another component's first frame may run
// earlier in the same frame); the image is then taken on demand.
Image* Fader2::fadeImage() {
    if (!FadeImg) FadeImg = gameObject().getComponent<Image>();
    if (!FadeImg) reportNoImage();
    return FadeImg.get();
}

void Fader2::reportNoImage() const {
    logError("has no Image on its object to fade");
}

} // namespace lifesim
