// Inside the physics world: the Bullet objects behind each collider, body, car and character.
// Only src/engine/physics includes this (and with it Bullet).
#pragma once

#include "engine/physics/physics_world.h"
#include "platform/object.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <map>
#include <unordered_map>

namespace lifesim {

class CharacterController;

// Collision groups: who meets whom in the simulation, and what a trigger looks for.
namespace group {
constexpr int Static = 1;
constexpr int Body = 2; // the solid colliders of rigid bodies
constexpr int Character = 4;
constexpr int StaticTrigger = 8;
constexpr int MovingTrigger = 16; // a trigger on or under a rigid body
} // namespace group

inline btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat quat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

struct BodyEntry;

struct ColliderEntry {
    enum class Role { Unplaced, Static, Trigger, BodyPart, Character };
    Collider* collider = nullptr;
    std::uint64_t serial = 0; // order of joining: events and queries go in this order
    Role role = Role::Unplaced;
    std::unique_ptr<btCollisionShape> shape; // in world scale, around the collider's centre
    std::unique_ptr<btTriangleMesh> mesh;    // the triangles of a static mesh shape
    // The shape as triangles around the collider's centre, in world scale: for the navigation mesh.
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<btCollisionObject> object; // a static collider's or a trigger's own object
    BodyEntry* body = nullptr;                 // the body it is part of (or that moves it)
    int childIndex = -1;                       // its place in the body's compound shape
    bool moving = false;                       // under a body, or a character
    btTransform pose;                          // the world pose last pushed into Bullet
    bool posed = false;
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> parts;
    bool rebuild = true;
    bool inWorld = false;
    bool kinematic = false;                                        // as built
    float mass = 0;                                                // as built
    RigidbodyConstraints constraints = RigidbodyConstraints::None; // as applied
    btTransform written; // the pose last written back to the object
    bool hasWritten = false;
};

class CarController;

struct VehicleEntry {
    CarController* car = nullptr;
    BodyEntry* body = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<Ref<GameObject>> wheels; // as bound
    std::vector<Quat> wheelRest;         // each wheel's own local rotation, before it turns
    float wheelBase = 0;                 // front axle to rear axle, as bound
    float steerAngle = 0;                // the front wheels' angle now (radians, right positive)
    bool reported = false;
};

struct CharacterEntry {
    CharacterController* character = nullptr;
    ColliderEntry* collider = nullptr;
    std::unique_ptr<btCollisionObject> object; // where triggers see it; it sweeps, not collides
    btVector3 written;                         // the capsule's centre last written back
    float fallSpeed = 0;
    bool grounded = false;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner, std::function<void(const std::string&)> reportError);
    ~Impl();

    PhysicsWorld& owner;
    std::function<void(const std::string&)> reportError;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::function<const Transform*()> view;

    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders; // in serial order
    std::unordered_map<const Collider*, ColliderEntry*> colliderOf;
    std::unordered_map<std::uint64_t, ColliderEntry*> colliderBySerial;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyOf;
    std::vector<std::unique_ptr<VehicleEntry>> vehicles;
    std::vector<std::unique_ptr<CharacterEntry>> characters;
    bool structureDirty = false;
    std::uint64_t staticVersion = 0; // bumped whenever the static geometry changes

    // Trigger pairs that overlapped in the last step, by (trigger serial, other serial).
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    // What findPairs works in, kept from step to step so that a steady step allocates nothing.
    enum class PairEvent { Enter, Stay, Exit };
    struct PairEventEntry {
        PairEvent kind;
        std::uint64_t trigger, other;
    };
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairsNow;
    std::vector<std::uint64_t> touching;
    std::vector<PairEventEntry> pairEvents;

    void step(double dt);
    void resolve();
    void place(ColliderEntry& entry, ColliderEntry::Role role, BodyEntry* body);
    void unplace(ColliderEntry& entry);
    void rebuildBody(BodyEntry& body);
    void removeBodyFromWorld(BodyEntry& body);
    void pushPoses();
    void writeBack();
    void findPairs();
    void forgetPairs(std::uint64_t serial);

    // Shapes (collider_shapes.cpp): the collider's shape in world scale; false when it has none.
    [[nodiscard]] bool buildShape(ColliderEntry& entry);
    static btTransform poseOf(const ColliderEntry& entry);
    ColliderEntry* entryOf(const btCollisionObject* object, int childIndex) const;

    // Cars (physics_vehicles.cpp) and characters (physics_characters.cpp).
    void bindVehicles(BodyEntry& body);
    void unbindVehicles(BodyEntry& body);
    void driveVehicles(double dt);
    void updateWheels();
    void addCharacter(ColliderEntry& entry, CharacterController& character);
    void removeCharacter(ColliderEntry& entry);
    void walkCharacters(double dt);
};

} // namespace lifesim
