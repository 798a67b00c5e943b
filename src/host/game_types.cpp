#include "host/game_types.h"

#include "game/app/button_script.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/app/key_press_paused.h"
#include "game/app/load.h"
#include "game/app/loading_scene.h"
#include "game/app/splash_scene.h"

namespace lifesim {

// Preferences is a component type too, but it is never attached to an object, so scene data
// cannot name it.
void registerGameComponents(TypeRegistry& registry) {
    // app
    registry
        .add<SplashScene, LoadingScene, DontDestroyOnLoad, Load, ButtonScript, KeyPressPaused>();
}

} // namespace lifesim
