// The physics components' hooks: each joins the world's physics while it is active and enabled.
#include "engine/engine_internals.h"
#include "engine/physics/physics_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace lifesim {

namespace {
PhysicsWorld& physicsOf(const Component& c) {
    return internalsOf(c).physics();
}
} // namespace

void Collider::onEnabled() {
    physicsOf(*this).add(*this);
}
void Collider::onDisabled() {
    physicsOf(*this).remove(*this);
}

void Rigidbody::onCreated() {
    if (freezeAll_) setConstraints(RigidbodyConstraints::FreezeAll);
}
void Rigidbody::onEnabled() {
    physicsOf(*this).add(*this);
}
void Rigidbody::onDisabled() {
    physicsOf(*this).remove(*this);
}

void CarController::onEnabled() {
    physicsOf(*this).add(*this);
}
void CarController::onDisabled() {
    physicsOf(*this).remove(*this);
}

} // namespace lifesim
