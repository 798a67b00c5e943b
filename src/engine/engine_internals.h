// What the engine's own code reaches through an object's Engine beyond the services components
// get: the lifecycle book-keeping that objects and components call when they change, the sounds
// audio sources play, the physics world the physics components join, the navigation the
// agents walk on and the particles' seed and budget. The game sees only the name
// (platform/engine.h), so it cannot call any of this.
#pragma once

#include "platform/engine.h"
#include "platform/object.h"

namespace lifesim {

class AudioClip;
class MusicSource;
class NavWorld;
class PhysicsWorld;

class EngineInternals {
public:
    virtual void refreshHierarchy(GameObject& object) = 0;
    virtual void refreshComponent(Component& component) = 0;
    virtual void adoptComponent(Component& component) = 0;
    // Heard and reported as played unless the audio is paused or muted.
    virtual void playClip(const AudioClip& clip) = 0;
    // A music source switched on or off (platform/music_source.h).
    virtual void musicOn(MusicSource& source) = 0;
    virtual void musicOff(MusicSource& source) = 0;
    virtual PhysicsWorld& physics() = 0;
    virtual NavWorld& navigation() = 0;
    // The game's seed, from which the engine's own random streams (particles) are drawn.
    virtual unsigned seed() const = 0;
    // Particles alive in the whole world (platform/particle_emitter.h): an emitter is granted at
    // most what is left of ParticleEmitter::kWorldBudget, and gives back what goes.
    virtual int grantParticles(int wanted) = 0;
    virtual void returnParticles(int count) = 0;

protected:
    ~EngineInternals() = default;
};

// The internals of the engine an object or component belongs to.
inline EngineInternals& internalsOf(const GameObject& object) {
    return object.engine().internals();
}
inline EngineInternals& internalsOf(const Component& component) {
    return component.engine().internals();
}

} // namespace lifesim
