// The UI widgets' behaviour and their registration.
#include "engine/type_registry.h"
#include "platform/audio_source.h"
#include "platform/mesh_renderer.h"
#include "platform/music_source.h"
#include "platform/object_switch.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_control.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace lifesim {

// The result says whether the press was accepted, not whether its operations worked: a call that
// fails is logged and the rest of the list still runs.
bool Button::press() {
    if (!canBePressed()) return false;
    // Bound operations may load scenes or change this button; run the list as it was pressed.
    std::vector<OperationCall> calls = onClick;
    for (const OperationCall& call : calls)
        if (!call.invoke())
            log("error: button " + gameObject().path() + " could not run " +
                (call.operation ? call.operation->name : std::string("its operation")));
    return true;
}

void Slider::setValue(float value) {
    // std::clamp needs its lower bound first, so the two limits are put in order here: with
    // minValue 10 and maxValue 0, a value of 12 becomes 10.
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void registerEngineComponents(TypeRegistry& registry) {
    registry.add<Text, Button, Slider, Image, RawImage, CanvasGroup, AudioSource, MusicSource,
                 ObjectSwitch, MeshRenderer, UIRect, UiLayer, KeyShortcut, HoldControl>();
    // A name registered again replaces the earlier entry, so these two calls would win over the
    // list above.
    registerPackageComponents(registry);
    registerWorldComponents(registry);
}

} // namespace lifesim
