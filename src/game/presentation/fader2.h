// The full-screen fade: FadeMe covers the screen over 1 s, keeps it covered for the hold and clears
// it over 2 s, all in scaled time with the tweens' default easing, so a pause halts it where it is.
// One per scene that has a fade; other components reach it through Instance.
//
// Requests that overlap: each FadeMe starts its own rise from where the alpha is, and each rise,
// when it completes, schedules a clearing after the hold in force then. Every clearing runs at its
// time and sets fadeComplete, but only the latest request's clears the screen: a request made
// while the screen is covered keeps it covered through its rise and its hold (a clearing under way
// stops), and only then does the 2 s clearing run.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/tween.h"
#include "platform/ui/image.h"

namespace lifesim {

class Fader2 : public Component {
    LIFESIM_COMPONENT(Fader2)
    // The image on the fader's own object; taken on the first frame, or by a request before it.
    Ref<Image> FadeImg;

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

    struct ScheduledClearing {
        double at;        // scaled time it is due
        unsigned request; // the request whose rise scheduled it
    };

    Tween clearing_;                           // the clearing under way, if any
    unsigned requests_ = 0;                    // rises started; the latest one holds the screen
    std::vector<ScheduledClearing> scheduled_; // FadeOut calls still to come, in the order made
};

} // namespace lifesim
