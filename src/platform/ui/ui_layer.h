// The layer of the screen a UI element and everything under it is drawn in. The UI draws in tree
// order within a layer and each layer over every lower one, wherever its objects stand in the
// scene, so a panel in a high layer (pause, level complete, settings) stays over the HUD and
// over the panels the levels bring with them. Elements without a layer of their own are in their
// parent's, the top ones in layer 0.
//
// A modal element, while it is shown, owns the input: clicks and key shortcuts reach only what is
// drawn over it, never what lies under it, whether or not it covers the point.
#pragma once

#include "platform/object.h"

namespace lifesim {

class UiLayer : public Component {
    LIFESIM_COMPONENT(UiLayer)
public:
    int order = 0;
    bool modal = false;

    static void describe(Describe<UiLayer>& d) {
        d.field("order", &UiLayer::order).field("modal", &UiLayer::modal);
    }
};

} // namespace lifesim
