// An image with a sprite and a colour; its alpha is what fades animate.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Image : public Component {
    LIFESIM_COMPONENT(Image)
public:
    std::string sprite; // name of the sprite asset; empty draws a plain rectangle
    Color color;

    static void describe(Describe<Image>& d) {
        d.field("sprite", &Image::sprite).field("color", &Image::color);
    }
};

class RawImage : public Component {
    LIFESIM_COMPONENT(RawImage)
public:
    std::string texture; // name of the texture asset shown

    static void describe(Describe<RawImage>& d) { d.field("texture", &RawImage::texture); }
};

class CanvasGroup : public Component {
    LIFESIM_COMPONENT(CanvasGroup)
public:
    float alpha = 1;

    static void describe(Describe<CanvasGroup>& d) { d.field("alpha", &CanvasGroup::alpha); }
};

} // namespace lifesim
