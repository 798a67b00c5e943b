// The particle emitter's life: let out on switching on and at its rate, moved on scaled time,
// gone at the end of their lives or when the emitter goes off, within the world's budget.
#include "platform/particle_emitter.h"

#include "engine/engine_internals.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace lifesim {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// splitmix64: one step of the emitter's own stream.
std::uint64_t mixed(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Goes by the bytes alone, so a path gives the same number on each run, which std::hash does not
// promise; unsigned char keeps bytes above 127 from turning negative.
std::uint64_t hashed(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

bool between(float v, float lo, float hi) {
    return v >= lo && v <= hi; // false for NaN
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Any unit vector at right angles to v (a unit vector).
Vec3 across(Vec3 v) {
    // Crosses with an axis v does not lie along: the product is then at least 0.43 long, so the
    // division below never meets a length near zero.
    Vec3 other = std::abs(v.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 c = Vec3::cross(v, other);
    return c * (1 / c.length());
}

} // namespace

Status ParticleEmitter::checkInPlace(const ParticleEmitter& e) {
    if (e.space != "World" && e.space != "Screen")
        return fail("space: expected \"World\" or \"Screen\", not \"" + e.space + "\"");
    if (e.maxParticles < 1 || e.maxParticles > kMaxParticles)
        return fail("maxParticles: expected 1 to " + std::to_string(kMaxParticles) + ", not " +
                    std::to_string(e.maxParticles));
    if (e.burst < 0 || e.burst > e.maxParticles)
        return fail("burst: expected 0 to maxParticles (" + std::to_string(e.maxParticles) +
                    "), not " + std::to_string(e.burst));
    struct Range {
        const char* field;
        float value, lo, hi;
        const char* unit;
    };
    // The ends are allowed and NaN is refused. lifetime starts at 0.01 rather than 0 because ages
    // are divided by the life drawn from it.
    for (const Range& r :
         {Range{"rate", e.rate, 0, 10'000, "particles a second"},
          Range{"duration", e.duration, 0, 3'600, "seconds"},
          Range{"lifetime", e.lifetime, 0.01f, 60, "seconds"},
          Range{"lifetimeSpread", e.lifetimeSpread, 0, 1, ""},
          Range{"spread", e.spread, 0, 180, "degrees"},
          Range{"speed", e.speed, 0, 10'000, "units a second"},
          Range{"speedSpread", e.speedSpread, 0, 1, ""}, Range{"drag", e.drag, 0, 100, "a second"},
          Range{"size", e.size, 0, 1'000, "units"},
          Range{"spin", e.spin, 0, 3'600, "degrees a second"}}) {
        if (!between(r.value, r.lo, r.hi)) {
            std::string unit = *r.unit ? std::string(" ") + r.unit : "";
            return fail(std::string(r.field) + ": expected " + number(r.lo) + " to " +
                        number(r.hi) + unit + ", not " + number(r.value));
        }
    }
    // Written as a negation so that NaN, which fails both comparisons, is refused.
    if (!(e.endSize < 0 || e.endSize <= 1'000))
        return fail("endSize: expected up to 1000 units (below 0: as size)");
    if (e.shape != "Dot" && e.shape != "Flake")
        return fail("shape: expected \"Dot\" or \"Flake\", not \"" + e.shape + "\"");
    if (e.colors.empty() || e.colors.size() > kMaxColors)
        return fail("colors: expected 1 to " + std::to_string(kMaxColors) + " colours, not " +
                    std::to_string(e.colors.size()));
    if (e.palette.size() > kMaxPalette)
        return fail("palette: expected at most " + std::to_string(kMaxPalette) + " colours, not " +
                    std::to_string(e.palette.size()));
    return {};
}

float ParticleEmitter::random() {
    // The top 24 bits are what a float holds exactly, so the result runs from 0 to just under 1
    // and never rounds up to 1.
    return float(mixed(random_) >> 40) / float(1 << 24);
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    if (colors.empty()) return p.tint;
    // Three colours at a quarter of the life give 0.5, halfway from the first to the second; at
    // the end t is 2, where there is no next colour and the last is used as it is.
    float t = std::clamp(p.age / p.life, 0.f, 1.f) * float(colors.size() - 1);
    std::size_t i = std::min(std::size_t(t), colors.size() - 1);
    Color c = i + 1 < colors.size() ? lerp(colors[i], colors[i + 1], t - float(i)) : colors[i];
    return {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float end = endSize < 0 ? size : endSize;
    return size + (end - size) * t;
}

// Adds up to count particles, fewer when the emitter or the world is full. With maxParticles 100
// and 90 alive, a call for 30 asks the world for 10. Each particle granted must be given back
// once, which clear() and onUpdate() do by the size of particles_.
void ParticleEmitter::emit(int count) {
    count = std::min(count, maxParticles - int(particles_.size()));
    if (count <= 0) return;
    count = internalsOf(*this).grantParticles(count);
    if (count <= 0) return;
    const bool screen = onScreen();
    const Transform& t = gameObject().transform();
    const Quat turn = screen ? Quat::identity() : t.rotation();
    const Vec3 origin = screen ? Vec3{} : t.position();
    Vec3 axis = direction.length() > 1e-6f ? direction * (1 / direction.length()) : Vec3{0, 1, 0};
    // A direction straight into the screen has nothing left once z is gone, and becomes up like a
    // zero one.
    if (screen) {
        axis.z = 0;
        axis = axis.length() > 1e-6f ? axis * (1 / axis.length()) : Vec3{0, 1, 0};
    }
    const Vec3 side = across(axis), up = Vec3::cross(axis, side);
    particles_.reserve(
        std::min<std::size_t>(particles_.size() + std::size_t(count), std::size_t(maxParticles)));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // area is the full width about offset: 4 gives -2 to 2. The braces fix the order of the
        // draws, so the stream is used the same way each time.
        Vec3 within{(random() - 0.5f) * area.x, (random() - 0.5f) * area.y,
                    screen ? 0 : (random() - 0.5f) * area.z};
        p.position = origin + turn * (offset + within);
        // Within the cone about the axis: off it by up to spread, at any angle round it (in the
        // screen's plane, to either side).
        float off = random() * spread * kDegrees;
        Vec3 way;
        if (screen) {
            float a = std::atan2(axis.y, axis.x) + (random() < 0.5f ? -off : off);
            way = {std::cos(a), std::sin(a), 0};
        } else {
            float round = random() * 2 * std::numbers::pi_v<float>;
            // cos along the axis and sin across it keep the length at 1; a spread of 180 reaches
            // straight back.
            way = axis * std::cos(off) +
                  (side * std::cos(round) + up * std::sin(round)) * std::sin(off);
        }
        p.velocity = turn * way * (speed * (1 - speedSpread * random()));
        // random() stays below 1, so even a lifetimeSpread of 1 leaves a life above 0 to divide
        // by.
        p.life = lifetime * (1 - lifetimeSpread * random());
        p.angle = random() * 2 * std::numbers::pi_v<float>;
        p.turn = (random() * 2 - 1) * spin * kDegrees;
        if (!palette.empty())
            p.tint = palette[std::min(std::size_t(random() * float(palette.size())),
                                      palette.size() - 1)];
        particles_.push_back(p);
    }
}

void ParticleEmitter::start(bool withBurst) {
    clear();
    // The stream of this switching on: the game's seed, where the emitter is, how often it began.
    random_ = (std::uint64_t(internalsOf(*this).seed()) << 32) ^ hashed(gameObject().path()) ^
              (std::uint64_t(++starts_) * 0x632be59bd9b4e019ull);
    running_ = 0;
    owed_ = 0;
    // Without the burst the emitter stands idle, its rate off too, until Play().
    playing_ = withBurst;
    if (withBurst) emit(burst);
}

void ParticleEmitter::clear() {
    // Comes before the clear, as the count is the vector's size; a second call returns 0.
    internalsOf(*this).returnParticles(int(particles_.size()));
    particles_.clear();
}

void ParticleEmitter::Play() {
    if (isActiveAndEnabled()) start(true);
}

void ParticleEmitter::Burst() {
    if (isActiveAndEnabled()) emit(burst);
}

void ParticleEmitter::onEnabled() {
    start(playOnEnable);
}

void ParticleEmitter::onDisabled() {
    clear();
}

void ParticleEmitter::onDestroyed() {
    clear();
}

void ParticleEmitter::onUpdate() {
    const float dt = engine().deltaTime();
    if (dt <= 0) return;
    std::size_t kept = 0;
    // Held at 0 so that strong drag stops a particle instead of throwing it back: drag 100 over
    // 0.02 seconds would give -1.
    const float slow = std::max(1 - drag * dt, 0.f);
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity = (p.velocity + gravity * dt) * slow;
        p.position += p.velocity * dt;
        p.angle += p.turn * dt;
        // kept never passes the particle being read, so survivors close up in place and in order.
        particles_[kept++] = p;
    }
    // The dead are given back first, which makes room for this frame's new ones.
    internalsOf(*this).returnParticles(int(particles_.size() - kept));
    particles_.resize(kept);

    running_ += dt;
    if (playing_ && rate > 0 && (duration <= 0 || running_ <= duration)) {
        // At rate 30 and 0.05 seconds, 1.5 are owed: one goes out and 0.5 waits, so the next frame
        // lets out two. The cap keeps a long frame from piling up more than could live at once.
        owed_ = std::min(owed_ + double(rate) * dt, double(maxParticles));
        int whole = int(owed_);
        owed_ -= whole;
        // What finds no room is dropped, since owed_ has already been lowered.
        emit(whole);
    }
}

} // namespace lifesim
