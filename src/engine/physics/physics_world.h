// The physics world: the scene's colliders, rigid bodies, trigger volumes, cars and walking
// characters, simulated on Bullet at a fixed step.
//
// Components join while they are active and enabled (their enable and disable hooks call add and
// remove), so a disabled collider, a deactivated object and a destroyed one are simply not there.
// Each physics step:
//   1. objects moved by code push their pose in: static colliders and triggers follow their
//      objects, kinematic bodies are placed, a dynamic body whose object was moved is put there;
//   2. cars take their input, characters their walk;
//   3. Bullet steps;
//   4. dynamic bodies and characters write their pose back to their objects;
//   5. trigger volumes report the colliders that entered, stay in or left them.
// Trigger pairs: a trigger and another collider (not of the same body) that overlap, where at least
// one of the two moves (is on or under a Rigidbody, or is a CharacterController). A pair begins
// with an enter, is reported as stay in every later step, and ends with an exit when they part.
// A collider that leaves the world ends its pairs without an exit. Events go, in a fixed order
// (trigger, then other collider, by the order they joined), to the active and enabled components
// of the trigger's object.
#pragma once

#include "platform/math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lifesim {

class CarController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct PhysicsSettings {
    double fixedStep = 1.0 / 60.0; // seconds of scaled time a step
    int maxStepsPerFrame = 8;      // beyond this a frame drops the rest of its time
    Vec3 gravity{0, -9.81f, 0};
    // Off: the world keeps its colliders but never steps, for tests that deliver trigger events
    // by hand.
    bool simulate = true;
};

// Level geometry as triangles, in world space: what the navigation mesh is built from.
struct StaticGeometry {
    std::vector<float> vertices; // x, y, z
    std::vector<int> triangles;  // three vertex indices each
};

struct RayHit {
    Vec3 point;
    Vec3 normal;
    Collider* collider = nullptr;
};

// What a ray stops at: every solid collider (static ones and those of rigid bodies), or the
// static scenery alone (what a following camera keeps in front of).
enum class RayTargets { Solids, Scenery };

class PhysicsWorld {
public:
    explicit PhysicsWorld(std::function<void(const std::string&)> reportError,
                          PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(CarController& car);
    void remove(CarController& car);

    // Where walking characters take "forward" from: the view the player sees (none: world +Z).
    void setViewSource(std::function<const Transform*()> view);

    // Runs as many whole fixed steps as the scaled time allows (carrying the rest to the next
    // frame), each with its trigger events.
    void advance(double scaledSeconds);
    const PhysicsSettings& settings() const { return settings_; }
    long long stepCount() const { return steps_; }

    // The nearest solid collider (not a trigger, not a character) that the segment hits.
    bool raycast(Vec3 from, Vec3 to, RayHit& hit, RayTargets targets = RayTargets::Solids);
    // Whether a ball of `radius` at `centre` overlaps one of the colliders `targets` names (one
    // of them in `found`, when given).
    bool overlapsBall(Vec3 centre, float radius, RayTargets targets = RayTargets::Solids,
                      Collider** found = nullptr);
    // The same as raycast for a ball of `radius` moved from `from` to `to`: where its centre is
    // when it first touches one. `fraction` is how far along it got (0 to 1). A ball that starts
    // touching something is not stopped by it.
    bool sweepSphere(Vec3 from, Vec3 to, float radius, RayHit& hit, float& fraction,
                     RayTargets targets = RayTargets::Solids);
    // Every static solid collider's triangles. The fingerprint changes whenever they change.
    StaticGeometry staticGeometry();
    std::uint64_t staticFingerprint();

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

    struct Impl;

private:
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
    double carried_ = 0;
    long long steps_ = 0;
};

} // namespace lifesim
