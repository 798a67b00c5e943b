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
    clearing_.kill();
    engine().tweens().fade(*image, 1, 1).onComplete([this, image] {
        // An older request's clearing may have begun while this rise was under way; the screen
        // is covered now and stays so for this request's hold.
        clearing_.kill();
        image->color.a = 1;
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
    return FadeImg;
}

void Fader2::reportNoImage() const {
    log("error: Fader2 on " + gameObject().path() + " has no Image on its object to fade");
}

} // namespace lifesim
