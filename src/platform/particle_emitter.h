// Small bright bits that fly, fall and fade: the sparkle over a served dish, the confetti of a
// finished level, steam over a cup. Each time the emitter is switched on it lets out `burst`
// particles at once, then `rate` a second for `duration` seconds (0: as long as it stays on).
// A particle starts somewhere in the box `area` about the object's place, flies at `speed` within
// `spread` degrees of `direction`, is pulled by `gravity`, slowed by `drag`, turns at up to
// `spin` degrees a second, grows from `size` to `endSize` and runs through `colors` (evenly spaced
// over its life, times one colour of `palette` picked for it) until its life is over.
//
// `space` "World": metres in the world, drawn as dots facing the camera after the scene's solid
// things. "Screen": canvas units about the object's place in the UI (y up), drawn there among the
// widgets, in their layer and order.
//
// Scaled time moves them; switching the emitter off ends them all. The random numbers are the
// emitter's own, drawn from the game's seed, the object's path and how many times it was switched
// on, so the game's other random numbers are untouched and a run with the same seed shows the
// same particles. Counts are bounded: at most kMaxParticles alive on one emitter and kWorldBudget
// in the whole world, beyond which nothing more is let out.
#pragma once

#include "platform/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lifesim {

class ParticleEmitter : public Component {
    LIFESIM_COMPONENT(ParticleEmitter)
public:
    static constexpr int kMaxParticles = 4096;
    static constexpr int kWorldBudget = 16384;
    static constexpr std::size_t kMaxColors = 8;
    static constexpr std::size_t kMaxPalette = 16;

    std::string space = "World"; // "World" or "Screen"
    int burst = 0;               // let out at once each time it is switched on
    bool playOnEnable = true;    // false: switching on lets nothing out until Play or Burst
    float rate = 0;              // a second, while on
    float duration = 0;          // seconds the rate lasts; 0: while on
    int maxParticles = 256;      // alive at once
    float lifetime = 1;          // seconds
    float lifetimeSpread = 0;    // 0 to 1: a particle's life may be this much shorter
    Vec3 area;                   // the box they start in, about the object's place
    Vec3 offset;                 // of the box's middle from the object's place
    Vec3 direction{0, 1, 0};
    float spread = 30;         // degrees off direction, 0 to 180
    float speed = 1;           // units a second
    float speedSpread = 0;     // 0 to 1: a particle may be this much slower
    Vec3 gravity;              // units a second, a second
    float drag = 0;            // 0 to 100: the share of speed lost a second
    float size = 0.1f;         // across, in units
    float endSize = -1;        // at the end of its life; below 0: as size
    float spin = 0;            // degrees a second at most, either way
    std::string shape = "Dot"; // "Dot": round, soft-edged; "Flake": a flat rectangle
    bool additive = false;     // adds its light to what lies behind instead of covering it
    std::vector<Color> colors{Color{}};
    std::vector<Color> palette;

    struct Particle {
        Vec3 position; // the world's, or canvas units from the emitter's place
        Vec3 velocity;
        float age = 0, life = 1;
        float angle = 0, turn = 0; // radians, radians a second
        Color tint;                // the palette's pick
    };

    const std::vector<Particle>& particles() const { return particles_; }
    bool onScreen() const { return space == "Screen"; }
    // What a particle shows at its age.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    // Lets out count more now, within the bounds.
    void emit(int count);
    // Starts over as if switched on again: the particles alive go, a new burst comes.
    void Play();
    // Another burst, the particles alive staying (an animation event at every hop of a jump).
    void Burst();

    static Status checkInPlace(const ParticleEmitter& e);

    static void describe(Describe<ParticleEmitter>& d) {
        d.field("space", &ParticleEmitter::space)
            .field("burst", &ParticleEmitter::burst)
            .field("playOnEnable", &ParticleEmitter::playOnEnable)
            .field("rate", &ParticleEmitter::rate)
            .field("duration", &ParticleEmitter::duration)
            .field("maxParticles", &ParticleEmitter::maxParticles)
            .field("lifetime", &ParticleEmitter::lifetime)
            .field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
            .field("area", &ParticleEmitter::area)
            .field("offset", &ParticleEmitter::offset)
            .field("direction", &ParticleEmitter::direction)
            .field("spread", &ParticleEmitter::spread)
            .field("speed", &ParticleEmitter::speed)
            .field("speedSpread", &ParticleEmitter::speedSpread)
            .field("gravity", &ParticleEmitter::gravity)
            .field("drag", &ParticleEmitter::drag)
            .field("size", &ParticleEmitter::size)
            .field("endSize", &ParticleEmitter::endSize)
            .field("spin", &ParticleEmitter::spin)
            .field("shape", &ParticleEmitter::shape)
            .field("additive", &ParticleEmitter::additive)
            .field("colors", &ParticleEmitter::colors)
            .field("palette", &ParticleEmitter::palette);
        d.op("Play", &ParticleEmitter::Play).op("Burst", &ParticleEmitter::Burst);
        d.check(&ParticleEmitter::checkInPlace);
    }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onUpdate() override;

private:
    float random(); // 0 to 1, from the emitter's own stream
    void start(bool withBurst);
    void clear();

    std::vector<Particle> particles_;
    std::uint64_t random_ = 0;
    unsigned starts_ = 0;  // times switched on
    double running_ = 0;   // seconds since
    double owed_ = 0;      // particles the rate owes, a part of one included
    bool playing_ = false; // the rate runs: switched on with playOnEnable, or played
};

} // namespace lifesim
