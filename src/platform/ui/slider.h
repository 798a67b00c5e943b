// A slider: a value between a minimum and a maximum, as a progress bar shows it.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Slider : public Component {
    LIFESIM_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;

    float value() const { return value_; }
    void setValue(float value); // clamped to [minValue, maxValue]

    static void describe(Describe<Slider>& d) {
        d.field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
        d.field("value", &Slider::value_);
    }

private:
    float value_ = 0;
};

} // namespace lifesim
