/*
 * On creation it logs the object's name, then keeps or destroys the object depending on the shared
 * flag.
 */
#include "game/app/dont_destroy_on_load.h"

#include "platform/engine.h"

namespace lifesim {

void DontDestroyOnLoad::onCreated() {
    log("Dont destroy : " + gameObject().name());
    if (created) {
        engine().destroy(gameObject());
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
    created = true;
}

} // namespace lifesim
