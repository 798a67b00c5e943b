// Cars: a Bullet raycast vehicle on the rigid body of the car's own object, four wheels, driven
// by the player's input while the car's control flag is on.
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

// The wheels feel the level and other bodies, never their own car, triggers or characters.
struct CarRaycaster : btVehicleRaycaster {
    btCollisionWorld& world;
    const btCollisionObject* self;
    CarRaycaster(btCollisionWorld& w, const btCollisionObject* s) : world(w), self(s) {}

    // Null tells the vehicle that the wheel hangs in the air; otherwise the result carries the hit
    // point, a unit normal and the fraction of the ray travelled.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Ray : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Ray(const btVector3& f, const btVector3& t, const btCollisionObject* s)
                : ClosestRayResultCallback(f, t), self(s) {}
            // Only the other object's group is tested, so its own mask has no say. The car's body
            // is left out by pointer, since its compound shape may surround the wheels and would
            // stop the ray at once.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self &&
                       (proxy->m_collisionFilterGroup & (group::Static | group::Body)) != 0;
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
        // Lost wheel objects were dropped above, so one missing wheel gives a count of three and
        // the car stays unbound. The order of the list matters as well: indices 0 and 1 steer, 2
        // and 3 drive.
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
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 20;
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_frictionSlip = 10;
        v.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), v.raycaster.get());
        // Right, up and forward are the axes x, y and z.
        v.vehicle->setCoordinateSystem(0, 1, 2);
        // Engine force does not wake a sleeping body, so the car's body is kept from falling
        // asleep.
        b.body->setActivationState(DISABLE_DEACTIVATION);
        btTransform toCar =
            btTransform(bt(car.transform().rotation()), bt(car.transform().position())).inverse();
        v.wheels.clear();
        v.wheelRest.clear();
        for (size_t i = 0; i < kWheels; ++i) {
            // The wheel's centre at rest is where its object stands; the suspension hangs from
            // above it.
            btVector3 centre = toCar * bt(wheels[i]->transform().position());
            // With a wheel centre at height 0.3 and a suspensionRest of 0.2 the mount sits at 0.5;
            // the suspension, 0.2 long and pointing down, then ends at 0.3 again.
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

void PhysicsWorld::Impl::driveVehicles(double) {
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
        float throttle = 0, steer = 0;
        bool braking = false;
        if (car.canControl) {
            const InputActions& input = car.engine().input();
            throttle = std::clamp(input.throttle, -1.0f, 1.0f);
            steer = std::clamp(input.steer, -1.0f, 1.0f);
            braking = input.brake;
        }
        // Bullet gives km/h: 36 becomes 10 m/s, with a negative sign when rolling backwards.
        float speed = vehicle.getCurrentSpeedKmHour() / 3.6f;
        float cap = std::max(car.speed, 0.0f);
        float force = throttle * car.motorForce;
        float brake = 0;
        if (!car.canControl || braking) brake = car.brakeForce; // a parked car holds
        // At 5 m/s a throttle of -0.5 brakes with half of brakeForce and no engine force. At 0.5
        // m/s or less the engine takes over, so the same throttle then drives the car backwards.
        if (throttle * speed < 0 && std::fabs(speed) > 0.5f) {
            // Throttle against the way the car rolls brakes it first.
            brake = std::max(brake, car.brakeForce * std::fabs(throttle));
            force = 0;
        }
        // The cap holds in both directions. With a cap of 20 the engine cuts out at 20 and half
        // the brake comes in above 20.5; the gap keeps the brake off while the car hovers at the
        // cap.
        if (std::fabs(speed) >= cap && force * speed > 0) force = 0;
        if (std::fabs(speed) > cap + 0.5f) brake = std::max(brake, car.brakeForce * 0.5f);
        if (braking) force = 0;
        float steering = steer * car.maxSteerAngle / kDegrees;
        for (int i = 0; i < int(kWheels); ++i) {
            vehicle.applyEngineForce(i >= 2 ? force : 0, i);
            vehicle.setBrake(brake, i);
            if (i < 2) vehicle.setSteeringValue(steering, i);
        }
    }
}

void PhysicsWorld::Impl::updateWheels() {
    for (auto& entry : vehicles) {
        VehicleEntry& v = *entry;
        if (!v.vehicle) continue;
        PhysicsAccess::currentSpeed(*v.car) = v.vehicle->getCurrentSpeedKmHour() / 3.6f;
        if (v.body && v.body->constraints == RigidbodyConstraints::FreezeAll)
            PhysicsAccess::currentSpeed(*v.car) = 0;
        for (size_t i = 0; i < v.wheels.size(); ++i) {
            GameObject* wheel = v.wheels[i].get();
            if (!wheel) continue;
            const btWheelInfo& info = v.vehicle->getWheelInfo(int(i));
            // The rest rotation applies first, then the roll about x, then the steering about y,
            // so a steered wheel still rolls about its own axle. The roll keeps growing as the car
            // drives; fmod takes 750 degrees down to 30 to keep the angle small.
            Quat turn = Quat::angleAxis(info.m_steering * kDegrees, {0, 1, 0}) *
                        Quat::angleAxis(std::fmod(info.m_rotation * kDegrees, 360.0f), {1, 0, 0});
            wheel->transform().setLocalRotation(turn * v.wheelRest[i]);
        }
    }
}

} // namespace lifesim
