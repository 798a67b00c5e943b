#include "game/presentation/fader2.h"

#include "platform/engine.h"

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
    // This request takes over: a clearing under way or still to come belongs to an older one, and
    // the screen stays covered until this request's own clearing begins.
    clearing_.kill();
    cancelInvoke("FadeOut");
    const unsigned request = ++requests_;
    engine().tweens().fade(*image, 1, 1).onComplete(*this, [this, request] {
        if (request != requests_) return; // a newer rise is still under way and holds the screen
        if (Image* risen = fadeImage()) risen->color.a = 1;
        invoke("FadeOut", FadeDelay);
    });
}

void Fader2::FadeOut() {
    fadeComplete = true;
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
