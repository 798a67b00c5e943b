// Walking characters: a capsule that sweeps through the world (it is not simulated), slides along
// what it meets, climbs what is no higher than its step, falls and stands on the ground. It moves
// by the player's walking input relative to the view.
#include "engine/physics/physics_access.h"
#include "engine/physics/physics_impl.h"
#include "platform/character_controller.h"
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;
constexpr float kGravity = 9.81f * 3; // characters fall briskly
constexpr float kMaxSlope = 50;       // degrees a character can still walk up
constexpr float kSkin = 0.01f;        // the gap it keeps to what it touches
constexpr int kSlides = 4;            // wall contacts followed in one step
constexpr float kVoidDepth = 1000;    // nothing this far below: no ground to fall to

// Where the capsule stands for its object: upright, whatever the object's own rotation.
btVector3 capsuleCentre(const CharacterController& c) {
    return bt(c.gameObject().transform().transformPoint(c.center));
}

struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & (group::Static | group::Body)) != 0;
    }
};

struct Sweeper {
    btCollisionWorld& world;
    const btConvexShape& shape;

    // How far along from->to the capsule gets (1: all the way) and what it met.
    float sweep(const btVector3& from, const btVector3& to, btVector3* normal = nullptr,
                btVector3* point = nullptr) const {
        if ((to - from).length2() < 1e-12f) return 1;
        SolidSweep hit(from, to);
        world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), hit);
        if (!hit.hasHit()) return 1;
        if (normal) *normal = hit.m_hitNormalWorld;
        if (point) *point = hit.m_hitPointWorld;
        return hit.m_closestHitFraction;
    }

    // Moves by `move`, keeping the skin to what it hits; returns where it gets.
    btVector3 moveTo(const btVector3& at, const btVector3& move, btVector3* normal,
                     bool* hit) const {
        float length = move.length();
        float f = sweep(at, at + move, normal);
        *hit = f < 1;
        if (!*hit) return at + move;
        return at + move * std::max(f - kSkin / std::max(length, 1e-6f), 0.0f);
    }
};

} // namespace

void PhysicsWorld::setViewSource(std::function<const Transform*()> view) {
    impl_->view = std::move(view);
}

void PhysicsWorld::Impl::addCharacter(ColliderEntry& e, CharacterController& c) {
    e.role = ColliderEntry::Role::Character;
    e.moving = true;
    auto entry = std::make_unique<CharacterEntry>();
    entry->character = &c;
    entry->collider = &e;
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setCollisionShape(e.shape.get());
    entry->written = capsuleCentre(c);
    entry->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), entry->written));
    entry->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    entry->object->setUserPointer(&e);
    entry->object->setUserIndex(0);
    world.addCollisionObject(entry->object.get(), group::Character, 0);
    characters.push_back(std::move(entry));
}

void PhysicsWorld::Impl::removeCharacter(ColliderEntry& e) {
    auto it = std::find_if(characters.begin(), characters.end(),
                           [&](auto& c) { return c->collider == &e; });
    if (it != characters.end()) {
        world.removeCollisionObject((*it)->object.get());
        PhysicsAccess::grounded(*(*it)->character) = false;
        PhysicsAccess::walkedSpeed(*(*it)->character) = 0;
        characters.erase(it);
    }
    e.role = ColliderEntry::Role::Unplaced;
    e.moving = false;
}

void PhysicsWorld::Impl::walkCharacters(double step) {
    if (characters.empty()) return;
    float dt = float(step);
    const Transform* viewTransform = nullptr;
    bool viewLooked = false;
    for (auto& entry : characters) {
        CharacterEntry& ch = *entry;
        CharacterController& c = *ch.character;
        const btConvexShape& shape = *static_cast<const btConvexShape*>(ch.collider->shape.get());
        Sweeper sweeper{world, shape};

        // Placed by code (getting out of a car, a spawn point): it stands there now.
        btVector3 at = capsuleCentre(c);
        if ((at - ch.written).length2() > 1e-8f) ch.fallSpeed = 0;

        const InputActions& input = c.engine().input();
        Vec3 move{std::clamp(input.moveX, -1.0f, 1.0f), 0, std::clamp(input.moveY, -1.0f, 1.0f)};
        float amount = std::min(move.length(), 1.0f);
        Vec3 direction;
        if (amount > 1e-4f) {
            if (!viewLooked) {
                viewTransform = view ? view() : nullptr;
                viewLooked = true;
            }
            // Forward is where the view looks, flattened onto the ground.
            Vec3 forward = viewTransform ? viewTransform->forward() : Vec3{0, 0, 1};
            forward.y = 0;
            if (forward.length() < 1e-4f && viewTransform) forward = viewTransform->up();
            forward.y = 0;
            forward = forward.length() > 1e-4f ? forward * (1 / forward.length()) : Vec3{0, 0, 1};
            Vec3 right{forward.z, 0, -forward.x};
            direction = forward * move.z + right * move.x;
            direction = direction * (amount / std::max(direction.length(), 1e-6f));
            // Turn towards the way it walks, at its turning speed.
            Transform& t = c.transform();
            float current = t.eulerAngles().y;
            float wanted = std::atan2(direction.x, direction.z) * kDegrees;
            float delta = std::remainder(wanted - current, 360.0f);
            float most = c.turnSpeed * dt;
            t.setRotation(Quat::euler({0, current + std::clamp(delta, -most, most), 0}));
        }

        // Up by the step height, across (sliding along walls), then down onto the ground.
        btVector3 normal;
        bool hit = false;
        float stepUp = std::max(c.stepHeight, 0.0f);
        btVector3 raised = sweeper.moveTo(at, btVector3(0, stepUp, 0), &normal, &hit);
        float climbed = raised.y() - at.y();
        btVector3 p = raised;
        btVector3 walk = bt(direction * (c.walkSpeed * dt));
        for (int i = 0; i < kSlides && walk.length2() > 1e-12f; ++i) {
            btVector3 before = p;
            p = sweeper.moveTo(p, walk, &normal, &hit);
            if (!hit) break;
            btVector3 wall(normal.x(), 0, normal.z());
            if (wall.length2() < 1e-8f) break;
            wall.normalize();
            btVector3 rest = walk - (p - before);
            walk = rest - wall * rest.dot(wall);
        }
        ch.fallSpeed += kGravity * dt;
        float down = climbed + ch.fallSpeed * dt + (ch.grounded ? stepUp : 0);
        btVector3 contact;
        float f = sweeper.sweep(p, p - btVector3(0, down, 0), &normal, &contact);
        float ground = std::cos(kMaxSlope / kDegrees);
        // What it would come down on is the edge of something higher than its step (a bed, a
        // table top, a low wall), which it would hang on and then climb: it does not go there.
        float foot = c.transform().position().y;
        bool ledge = f < 1 && (normal.y() < ground || contact.y() - foot > stepUp + kSkin);
        if (ledge && (p - raised).length2() > 1e-12f) {
            p = raised;
            f = sweeper.sweep(p, p - btVector3(0, down, 0), &normal, &contact);
        }
        if (f < 1 && normal.y() >= ground) {
            p.setY(p.y() - std::max(down * f - kSkin, 0.0f));
            ch.grounded = true;
            ch.fallSpeed = 0;
        } else if (f >= 1 && sweeper.sweep(p, p - btVector3(0, kVoidDepth, 0)) >= 1) {
            // Nothing at all below (a level without its ground colliders): it stays at its
            // height.
            p.setY(p.y() - climbed);
            ch.grounded = false;
            ch.fallSpeed = 0;
        } else {
            p.setY(p.y() - (f < 1 ? std::max(down * f - kSkin, 0.0f) : down));
            ch.grounded = false;
        }
        Transform& t = c.transform();
        btVector3 across = p - at;
        across.setY(0);
        PhysicsAccess::walkedSpeed(c) = dt > 0 ? float(across.length()) / dt : 0;
        Vec3 offset = t.transformPoint(c.center) - t.position();
        t.setPosition(vec(p) - offset);
        ch.written = capsuleCentre(c);
        ch.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ch.written));
        world.updateSingleAabb(ch.object.get());
        PhysicsAccess::grounded(c) = ch.grounded;
    }
}

} // namespace lifesim
