// Cars: a Bullet raycast vehicle on the rigid body of the car's own object, four wheels, driven
// by the player's input while the car's control flag is on.
#include "engine/physics/car_handling.h"
#include "engine/physics/physics_access.h"
#include "engine/physics/physics_impl.h"
#include "platform/engine.h"
#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr size_t kWheels = 4;
constexpr float kGravity = 9.81f;
// The tyres' grip: the most a wheel can push along the road or across it, as a share of the
// weight on it.
constexpr float kTyreGrip = 1.3f;
// The most one spring pushes, as a share of the whole car's weight: a wheel landing hard on an
// edge lifts its corner, never the car into the air.
constexpr float kSpringLimit = 1.0f;
// The body itself slides on what it meets: a car that scrapes a wall, a post or another car at an
// angle goes on along it (the wheels' grip, not the body's, holds it to the road). Only a little
// friction up and down the car's sides is left, so that a blow to its nose does not tip it up.
constexpr float kBodyFriction = 0.5f;

// Ground a wheel can stand on: no steeper than this (the cosine of 50 degrees). A wheel's ray that
// grazes a wall, a post or the side of a kerb meets it edge-on; taken as ground, that contact
// would push the car up the wall and drag it sideways along a tilted axle.
constexpr float kGroundNormalY = 0.64f;

// The wheels feel the level and other bodies, never their own car, triggers or characters, and
// only where they could stand.
struct CarRaycaster : btVehicleRaycaster {
    btCollisionWorld& world;
    const btCollisionObject* self;
    CarRaycaster(btCollisionWorld& w, const btCollisionObject* s) : world(w), self(s) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Ray(const btVector3& f, const btVector3& t, const btCollisionObject* s)
                : ClosestRayResultCallback(f, t), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self &&
                       (proxy->m_collisionFilterGroup & (group::Static | group::Body)) != 0;
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit,
                                     bool normalInWorld) override {
                btVector3 normal = normalInWorld
                                       ? hit.m_hitNormalLocal
                                       : hit.m_collisionObject->getWorldTransform().getBasis() *
                                             hit.m_hitNormalLocal;
                if (normal.normalized().y() < kGroundNormalY) return m_closestHitFraction;
                return ClosestRayResultCallback::addSingleResult(hit, normalInWorld);
            }
        } ray(from, to, self);
        world.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }
};

} // namespace

// Adding a car twice does nothing. If its body is already simulated the car is bound at once; if
// not, rebuildBody binds it when the body enters the world, so either may join first.
void PhysicsWorld::add(CarController& car) {
    Impl& w = *impl_;
    for (auto& v : w.vehicles)
        if (v->car == &car) return;
    auto entry = std::make_unique<VehicleEntry>();
    entry->car = &car;
    w.vehicles.push_back(std::move(entry));
    if (Rigidbody* rb = car.gameObject().getComponent<Rigidbody>())
        if (auto it = w.bodyOf.find(rb); it != w.bodyOf.end() && it->second->inWorld)
            w.bindVehicles(*it->second);
}

void PhysicsWorld::remove(CarController& car) {
    Impl& w = *impl_;
    auto it =
        std::find_if(w.vehicles.begin(), w.vehicles.end(), [&](auto& v) { return v->car == &car; });
    if (it == w.vehicles.end()) return;
    // The world keeps a plain pointer to the action, so it goes before the entry that owns the
    // vehicle is erased.
    if ((*it)->vehicle) w.world.removeAction((*it)->vehicle.get());
    PhysicsAccess::currentSpeed(car) = 0;
    w.vehicles.erase(it);
}

void PhysicsWorld::Impl::bindVehicles(BodyEntry& b) {
    for (auto& entry : vehicles) {
        VehicleEntry& v = *entry;
        if (v.vehicle || &v.car->gameObject() != &b.rigidbody->gameObject() || !b.inWorld) continue;
        CarController& car = *v.car;
        std::vector<GameObject*> wheels;
        for (auto& w : car.wheels)
            if (GameObject* o = w.get()) wheels.push_back(o);
        if (wheels.size() != kWheels) {
            if (!v.reported)
                reportError(car.gameObject().path() +
                            " (CarController): field wheels: expected four wheel objects (front "
                            "left, front right, rear left, rear right), found " +
                            std::to_string(wheels.size()));
            v.reported = true;
            continue;
        }
        v.body = &b;
        v.raycaster = std::make_unique<CarRaycaster>(world, b.body.get());
        // Soft springs, about 12 cm down at rest and settling after one bounce; they travel no
        // further than their own length.
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 20;
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_frictionSlip = kTyreGrip;
        tuning.m_maxSuspensionTravelCm = std::max(car.suspensionRest, 0.01f) * 100;
        tuning.m_maxSuspensionForce = std::max(b.mass, 1.0f) * kGravity * kSpringLimit;
        v.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), v.raycaster.get());
        v.vehicle->setCoordinateSystem(0, 1, 2);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.body->setFriction(kBodyFriction);
        b.body->setAnisotropicFriction(btVector3(0, 0.2f, 0),
                                       btCollisionObject::CF_ANISOTROPIC_FRICTION);
        btTransform toCar =
            btTransform(bt(car.transform().rotation()), bt(car.transform().position())).inverse();
        v.wheels.clear();
        v.wheelRest.clear();
        v.steerAngle = 0;
        float front = 0, rear = 0;
        for (size_t i = 0; i < kWheels; ++i)
            (i < 2 ? front : rear) += (toCar * bt(wheels[i]->transform().position())).z() / 2;
        v.wheelBase = std::fabs(front - rear);
        for (size_t i = 0; i < kWheels; ++i) {
            // The wheel's centre at rest is where its object stands; the suspension hangs from
            // above it.
            btVector3 centre = toCar * bt(wheels[i]->transform().position());
            btVector3 mount = centre + btVector3(0, car.suspensionRest, 0);
            btWheelInfo& info =
                v.vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                    car.suspensionRest, car.wheelRadius, tuning, i < 2);
            info.m_rollInfluence = 0.1f;
            v.wheels.push_back(wheels[i]);
            v.wheelRest.push_back(wheels[i]->transform().localRotation());
        }
        world.addAction(v.vehicle.get());
    }
}

// Called before the body is freed, because the vehicle and its raycaster both point at it. The
// entry stays in the list with its car, ready for bindVehicles to attach it to the rebuilt body.
void PhysicsWorld::Impl::unbindVehicles(BodyEntry& b) {
    for (auto& v : vehicles) {
        if (v->body != &b) continue;
        if (v->vehicle) world.removeAction(v->vehicle.get());
        v->vehicle.reset();
        v->raycaster.reset();
        v->body = nullptr;
    }
}

void PhysicsWorld::Impl::driveVehicles(double step) {
    for (auto& entry : vehicles) {
        VehicleEntry& v = *entry;
        if (!v.vehicle) {
            if (!v.reported && !v.car->gameObject().getComponent<Rigidbody>()) {
                reportError(v.car->gameObject().path() +
                            " (CarController): its object has no Rigidbody to drive");
                v.reported = true;
            }
            continue;
        }
        CarController& car = *v.car;
        btRaycastVehicle& vehicle = *v.vehicle;
        CarPedals pedals;
        pedals.controlled = car.canControl;
        if (car.canControl) {
            const InputActions& input = car.engine().input();
            pedals.throttle = input.throttle;
            pedals.steer = input.steer;
            pedals.brake = input.brake;
        }
        CarSetup setup;
        setup.topSpeed = car.speed;
        setup.motorForce = car.motorForce;
        setup.brakeForce = car.brakeForce;
        setup.maxSteerAngle = car.maxSteerAngle;
        setup.wheelBase = v.wheelBase;
        setup.mass = v.body->mass;
        const btRigidBody& body = *v.body->body;
        float speed =
            body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2));
        float dt = float(step);
        CarHandlingOutput out = carHandlingStep(setup, pedals, speed, v.steerAngle, dt);
        // The rear wheels drive, every wheel brakes; Bullet takes a brake as the most impulse a
        // wheel may hold back with in one step.
        for (int i = 0; i < int(kWheels); ++i) {
            vehicle.applyEngineForce(i >= 2 ? out.driveForce / 2 : 0, i);
            vehicle.setBrake(out.brakeForce * dt / float(kWheels), i);
            if (i < 2) vehicle.setSteeringValue(out.steerAngle, i);
        }
    }
}

void PhysicsWorld::Impl::updateWheels() {
    for (auto& entry : vehicles) {
        VehicleEntry& v = *entry;
        if (!v.vehicle) continue;
        const btRigidBody& body = *v.vehicle->getRigidBody();
        PhysicsAccess::currentSpeed(*v.car) =
            body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2));
        if (v.body && v.body->constraints == RigidbodyConstraints::FreezeAll)
            PhysicsAccess::currentSpeed(*v.car) = 0;
        for (size_t i = 0; i < v.wheels.size(); ++i) {
            GameObject* wheel = v.wheels[i].get();
            if (!wheel) continue;
            const btWheelInfo& info = v.vehicle->getWheelInfo(int(i));
            Quat turn = Quat::angleAxis(info.m_steering * kDegrees, {0, 1, 0}) *
                        Quat::angleAxis(std::fmod(info.m_rotation * kDegrees, 360.0f), {1, 0, 0});
            wheel->transform().setLocalRotation(turn * v.wheelRest[i]);
        }
    }
}

} // namespace lifesim
