// The colour picker panel: a row of colour swatches. Applying one gives the receiver object that
// colour as its material colour (every MeshRenderer on the receiver and its children), then
// activates the confirm button.
//
// The swatches are buttons bound to Apply with their index. Scene data may lay them out itself
// (children whose Button calls this picker's Apply); when none of its children does, the panel
// makes the row when it first comes on: children Swatch0, Swatch1, ... each an Image of its colour
// and a Button, swatchSize square, swatchSpacing apart, centred on the panel.
#pragma once

#include "platform/object.h"

#include <vector>

namespace lifesim {

class ColourPicker : public Component {
    LIFESIM_COMPONENT(ColourPicker)
public:
    std::vector<Color> colours;    // the swatches, in order
    Ref<GameObject> receiver;      // set by the game
    Ref<GameObject> confirmButton; // activated after a colour is applied
    float swatchSize = 120;        // canvas units, for the swatches the panel makes
    float swatchSpacing = 30;

    void setReceiver(GameObject* object) { receiver = object; }
    // Applies swatch `index` to the receiver (bound to the swatch buttons).
    void Apply(int index);

    static void describe(Describe<ColourPicker>& d) {
        d.field("colours", &ColourPicker::colours)
            .field("confirmButton", &ColourPicker::confirmButton)
            .field("swatchSize", &ColourPicker::swatchSize)
            .field("swatchSpacing", &ColourPicker::swatchSpacing);
        d.op("Apply", &ColourPicker::Apply);
    }

protected:
    void onCreated() override;
};

} // namespace lifesim
