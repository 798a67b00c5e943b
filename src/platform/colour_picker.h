// The colour picker panel: a row of colour swatches. Applying one gives the receiver object that
// colour as its material colour (every MeshRenderer on the receiver and its children), then
// activates the confirm button.
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class ColourPicker : public Component {
    LIFESIM_COMPONENT(ColourPicker)
public:
    std::vector<Color> colours;     // the swatches, in order
    Ref<GameObject> receiver;       // set by the game
    Ref<GameObject> confirmButton;  // activated after a colour is applied

    void setReceiver(GameObject* object) { receiver = object; }
    // Applies swatch `index` to the receiver (bound to the swatch buttons).
    void Apply(int index);

    static void describe(Describe<ColourPicker>& d) {
        d.field("colours", &ColourPicker::colours)
            .field("confirmButton", &ColourPicker::confirmButton);
        d.op("Apply", &ColourPicker::Apply);
    }
};

} // namespace lifesim
