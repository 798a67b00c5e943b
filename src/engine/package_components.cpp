// The packages' components the game reaches through src/platform: the animation controller and its
// clips, the minimap and its destination markers, the free-look camera rig, the walking character,
// the words on signs and the particle emitters.
#include "engine/type_registry.h"
#include "platform/animator.h"
#include "platform/character_controller.h"
#include "platform/free_look_camera.h"
#include "platform/map_marker.h"
#include "platform/minimap.h"
#include "platform/particle_emitter.h"
#include "platform/sign_text.h"

namespace lifesim {

void registerPackageComponents(TypeRegistry& registry) {
    registry.add<Animator, AnimationClip, Minimap, MapMarker, FreeLookCamera, CharacterController,
                 SignText, ParticleEmitter>();
}

} // namespace lifesim
