// The full-screen fade: FadeMe covers the screen over 1 s, keeps it covered for the hold and clears
// it over 2 s, all in scaled time with the tweens' default easing, so a pause halts it where it is.
// One per scene that has a fade; other components reach it through Instance.
//
// Requests that overlap: each FadeMe starts its own rise and, when that rise completes, schedules a
// clearing after the hold in force at that moment (the latest request's); a clearing already
// scheduled still runs at its time. The image follows the latest tween: a new rise or clearing
// stops a clearing under way, and a rise that completes stops a clearing that began while it
// rose, so an older clearing never uncovers the screen during a newer request's hold.
#pragma once

#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/image.h"

namespace lifesim {

class Fader2 : public Component {
    LIFESIM_COMPONENT(Fader2)
    // The image on the fader's own object; taken on the first frame, or by a request before it.
    Image* FadeImg = nullptr;

public:
    // The fader of the current scene, set when a fader is created. A fader that goes with its
    // scene clears it unless a newer fader has taken its place, so it never points at a freed one.
    static inline Fader2* Instance = nullptr;

private:
    float FadeDelay = 0; // seconds the screen stays covered before it clears

public:
    bool fadeComplete = false; // false from a request until the screen begins to clear

    // Starts a fade that covers the screen, keeps it covered for `delay` seconds and clears it;
    // returns at once.
    void FadeMe(float delay);
    void FadeIn();  // alpha to 1 over 1 s, then FadeOut after FadeDelay
    void FadeOut(); // alpha to 0 over 2 s

    static void describe(Describe<Fader2>& d) {
        d.field("fadeComplete", &Fader2::fadeComplete);
        d.op("FadeIn", &Fader2::FadeIn).op("FadeOut", &Fader2::FadeOut);
    }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    Image* fadeImage();
    void reportNoImage() const;

    Tween clearing_; // the clearing under way, if any
};

} // namespace lifesim
