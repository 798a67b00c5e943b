/*
 * Keeps a Bullet collision world in step with the game's colliders and rigid bodies, and answers
 * geometry queries against it. Adding or removing a component mostly records entries and raises
 * structureDirty; resolve later turns those entries into standalone collision objects or into
 * children of a body's compound shape. advance divides time into fixed steps, and each step copies
 * object poses in, simulates, copies the results out and then delivers trigger events, which run
 * game code. Queries call resolve themselves when the structure is dirty, so they may come between
 * steps. Entries refer to one another by raw pointer, so a collider or body must be detached from
 * Bullet before its entry is freed.
 */
#include "engine/physics/physics_world.h"

#include "engine/component_access.h"
#include "engine/physics/physics_access.h"
#include "engine/physics/physics_impl.h"
#include "platform/character_controller.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lifesim {

namespace {

constexpr int kColliderEntry = 0; // a collision object's user index: what its user pointer is
constexpr int kBodyEntry = 1;

// Position and rotation only: a btTransform is used here as a rigid pose, so the object's scale
// has no part in it.
btTransform objectPose(const GameObject& object) {
    const Transform& t = object.transform();
    return btTransform(bt(t.rotation()), bt(t.position()));
}

// Moved by more than rounding: a pose written back and read again differs a little.
bool samePose(const btTransform& a, const btTransform& b) {
    // The limit is on the squared distance, so it stands for 0.0001 units: a shift of 0.00005
    // gives 2.5e-9 and counts as the same place, one of 0.0002 gives 4e-8 and counts as a move.
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so the limit lies near 0.0028
    // radians, about 0.16 degrees.
    return std::fabs(a.getRotation().dot(b.getRotation())) > 1 - 1e-6f;
}

// Static groups are added only for a moving trigger, so a still trigger never pairs with scenery
// or with another still trigger.
int triggerMask(bool moving) {
    int solid = group::Body | group::Character | group::MovingTrigger;
    return moving ? solid | group::Static | group::StaticTrigger : solid;
}

} // namespace

// ---- the world ----

PhysicsWorld::Impl::Impl(PhysicsWorld& o, std::function<void(const std::string&)> report)
    : owner(o), reportError(std::move(report)) {
    // Read through the owner while the owner is still being constructed. This works because
    // settings_ is declared before impl_ in PhysicsWorld and so is already initialised; keep that
    // member order.
    world.setGravity(bt(o.settings().gravity));
    // Static objects are placed by hand when they move; only moving ones need new bounds a step.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Whatever is still in: every Bullet object leaves the world before its entry is freed.
    for (auto& e : colliders)
        if (e->role == ColliderEntry::Role::Character) removeCharacter(*e);
    // Vehicles are unbound while their body is still in the world, the same order that remove and
    // rebuildBody use.
    for (auto& b : bodies) {
        unbindVehicles(*b);
        removeBodyFromWorld(*b);
    }
    // Parts of bodies have no object of their own; they left the world with their body's compound.
    for (auto& e : colliders)
        if (e->object) world.removeCollisionObject(e->object.get());
}

PhysicsWorld::PhysicsWorld(std::function<void(const std::string&)> reportError,
                           PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>(*this, std::move(reportError))) {}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

// Counts entries, including a collider whose shape could not be built.
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

// ---- joining and leaving ----

void PhysicsWorld::add(Collider& collider) {
    // Adding twice does nothing. An entry is kept even when its shape fails to build, so its later
    // remove still finds something to erase; resolve skips it because it has no shape.
    Impl& w = *impl_;
    if (w.colliderOf.count(&collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    // Serials only grow and are shared with bodies. Entries are appended in the same order, so the
    // colliders list stays sorted by serial, which findPairs relies on.
    entry->serial = w.nextSerial++;
    ColliderEntry& e = *entry;
    // The list holds unique_ptrs, so the entry keeps its address when the list grows; the maps,
    // the bodies' part lists and Bullet's user pointers all depend on that.
    w.colliders.push_back(std::move(entry));
    w.colliderOf[&collider] = &e;
    w.colliderBySerial[e.serial] = &e;
    if (!w.buildShape(e)) return; // reported; it stays out of the simulation
    if (auto* character = dynamic_cast<CharacterController*>(&collider))
        w.addCharacter(e, *character);
    else
        w.structureDirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
    Impl& w = *impl_;
    auto it = w.colliderOf.find(&collider);
    if (it == w.colliderOf.end()) return;
    ColliderEntry& e = *it->second;
    // Pairs go first, so the next findPairs has no old pair to report as an exit for this
    // collider.
    w.forgetPairs(e.serial);
    if (e.role == ColliderEntry::Role::Character)
        w.removeCharacter(e);
    else
        w.unplace(e);
    w.colliderBySerial.erase(e.serial);
    w.colliderOf.erase(it);
    // The entry is freed last: e is used by everything above, and the shape it owns must already
    // be out of the world or the compound.
    std::erase_if(w.colliders,
                  [&](const std::unique_ptr<ColliderEntry>& p) { return p.get() == &e; });
}

void PhysicsWorld::add(Rigidbody& rigidbody) {
    Impl& w = *impl_;
    if (w.bodyOf.count(&rigidbody)) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->serial = w.nextSerial++;
    w.bodyOf[&rigidbody] = entry.get();
    w.bodies.push_back(std::move(entry));
    // Only marked here: the Bullet body is built in resolve, once the colliders at or below its
    // object have been assigned to it.
    w.structureDirty = true;
}

void PhysicsWorld::remove(Rigidbody& rigidbody) {
    Impl& w = *impl_;
    auto it = w.bodyOf.find(&rigidbody);
    if (it == w.bodyOf.end()) return;
    BodyEntry& b = *it->second;
    w.unbindVehicles(b);
    w.removeBodyFromWorld(b);
    // This covers triggers as well as solid parts, since both keep a pointer to the body entry
    // that is about to be freed. They become unplaced, and the next resolve gives them a new owner
    // or makes them still.
    for (auto& e : w.colliders)
        if (e->body == &b) w.unplace(*e);
    w.bodyOf.erase(it);
    std::erase_if(w.bodies, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == &b; });
    w.structureDirty = true;
}

// erase_if keeps the order of what remains, so pairs stays sorted for the merge in findPairs.
void PhysicsWorld::Impl::forgetPairs(std::uint64_t serial) {
    std::erase_if(pairs, [&](auto& p) { return p.first == serial || p.second == serial; });
}

// Undoes place and leaves the entry ready to be placed again. A character keeps its role, because
// removeCharacter handles it and resolve passes it over.
void PhysicsWorld::Impl::unplace(ColliderEntry& e) {
    switch (e.role) {
    case ColliderEntry::Role::Static:
    case ColliderEntry::Role::Trigger:
        world.removeCollisionObject(e.object.get());
        e.object.reset();
        if (e.role == ColliderEntry::Role::Static) ++staticVersion;
        break;
    case ColliderEntry::Role::BodyPart:
        if (e.body) {
            // Out of the compound at once: nothing may meet a shape that is about to go.
            if (e.body->compound) e.body->compound->removeChildShape(e.shape.get());
            // The part list and the compound no longer agree after this: Bullet fills a removed
            // slot with the last child, while the list closes the gap. The rebuild flag brings
            // them together at the next resolve, and until then entryOf checks each part's
            // childIndex.
            std::erase(e.body->parts, &e);
            e.body->rebuild = true;
        }
        structureDirty = true;
        break;
    case ColliderEntry::Role::Unplaced:
    case ColliderEntry::Role::Character: break;
    }
    if (e.role != ColliderEntry::Role::Character) {
        e.role = ColliderEntry::Role::Unplaced;
        e.body = nullptr;
        e.moving = false;
    }
    e.childIndex = -1;
    e.posed = false;
}

// Expects an unplaced entry with a shape. A body may be given for a trigger too: the trigger then
// counts as moving but keeps its own object and adds nothing to the compound or its inertia.
void PhysicsWorld::Impl::place(ColliderEntry& e, ColliderEntry::Role role, BodyEntry* body) {
    e.role = role;
    e.body = body;
    e.moving = body != nullptr;
    if (role == ColliderEntry::Role::BodyPart) {
        body->parts.push_back(&e);
        // No object is made for a part. The rebuild puts its shape into the compound, so resolve
        // must finish its loop over the colliders before it rebuilds bodies.
        body->rebuild = true;
        return;
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kColliderEntry);
    e.pose = poseOf(e);
    e.posed = true;
    e.object->setWorldTransform(e.pose);
    if (role == ColliderEntry::Role::Static) {
        // Static objects never wake: their bounds are updated when they are moved.
        e.object->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(e.object.get(), group::Static, group::Body | group::Character);
        ++staticVersion;
    } else {
        // A trigger meets nothing in the simulation; findPairs asks it what it overlaps.
        e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!e.moving) e.object->forceActivationState(ISLAND_SLEEPING);
        // The mask of 0 keeps triggers out of the simulation's own pair finding. The contact
        // callback in findPairs tests only the other object's group, so this mask does not hide
        // triggers from it.
        world.addCollisionObject(e.object.get(),
                                 e.moving ? group::MovingTrigger : group::StaticTrigger, 0);
    }
}

// Gives every collider its place: static, trigger, or part of the nearest body at or above it.
void PhysicsWorld::Impl::resolve() {
    structureDirty = false;
    std::unordered_map<const GameObject*, BodyEntry*> byObject;
    for (auto& b : bodies) byObject[&b->rigidbody->gameObject()] = b.get();
    for (auto& entry : colliders) {
        ColliderEntry& e = *entry;
        if (!e.shape || e.role == ColliderEntry::Role::Character) continue;
        BodyEntry* owner = nullptr;
        // The walk starts at the collider's own object and stops at the first body found, so with
        // bodies on both a parent and a grandparent the parent's wins.
        for (const GameObject* o = &e.collider->gameObject(); o && !owner; o = o->parent())
            if (auto it = byObject.find(o); it != byObject.end()) owner = it->second;
        auto want = e.collider->isTrigger ? ColliderEntry::Role::Trigger
                    : owner               ? ColliderEntry::Role::BodyPart
                                          : ColliderEntry::Role::Static;
        // Colliders whose role and owner are unchanged are left alone, which keeps their objects
        // and spares their bodies a rebuild.
        if (e.role == want && e.body == owner) continue;
        unplace(e);
        place(e, want, owner);
    }
    for (auto& b : bodies)
        if (b->rebuild) rebuildBody(*b);
}

void PhysicsWorld::Impl::removeBodyFromWorld(BodyEntry& b) {
    if (b.body && b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Replaces the Bullet body with a new one made from the current parts and settings. It runs when
// parts change, or when pushPoses sees a new mass or kinematic state; velocities are carried
// across so that a moving body does not stop.
void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
    b.rebuild = false;
    Rigidbody& rb = *b.rigidbody;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (b.body) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
    }
    unbindVehicles(b);
    removeBodyFromWorld(b);
    b.body.reset();

    // Joining order fixes the child order whatever order the parts were attached in. Each part's
    // place in the list must equal its child index in the compound, because entryOf looks parts up
    // that way.
    std::sort(b.parts.begin(), b.parts.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    btTransform pose = objectPose(rb.gameObject());
    btTransform toBody = pose.inverse();
    b.compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i) {
        b.parts[i]->childIndex = int(i);
        // Child poses are relative to the body. With the body at x = 10 and a part at x = 12, both
        // unrotated, the child sits at x = 2.
        b.compound->addChildShape(toBody * poseOf(*b.parts[i]), b.parts[i]->shape.get());
    }
    b.kinematic = rb.isKinematic;
    // The unclamped value is stored because pushPoses compares it with rb.mass: a clamped copy of
    // a negative mass would differ at every step and force a rebuild each time.
    b.mass = rb.mass;
    float mass = b.kinematic ? 0 : std::max(rb.mass, 0.0f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    info.m_angularDamping = 0.05f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyEntry);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved by its object, not by forces, so it must not fall asleep while
        // it seems to be at rest.
        b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    // Must be set before addRigidBody, which otherwise gives the body the world's gravity.
    if (!rb.useGravity) b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.written = pose;
    b.hasWritten = true;
    // The new body starts unconstrained, so pushPoses sees a difference and applies the
    // Rigidbody's constraints again if it has any.
    b.constraints = RigidbodyConstraints::None;
    // The body exists but inWorld stays false, so pushPoses and writeBack pass it over until a
    // part arrives and causes another rebuild.
    if (b.parts.empty()) return; // nothing to collide with: it waits for a collider
    world.addRigidBody(b.body.get(), group::Body, group::Static | group::Body | group::Character);
    if (!rb.useGravity) b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    if (mass > 0) {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    bindVehicles(b);
}

// ---- stepping ----

void PhysicsWorld::advance(double scaledSeconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative time.
    if (!(scaledSeconds > 0) || !settings_.simulate) return;
    double step = settings_.fixedStep;
    carried_ += scaledSeconds;
    int count = 0;
    // The small tolerance stops rounding in the sum from putting off a step that is due. carried_
    // can therefore end just below zero, which the max in the loop prevents.
    while (carried_ + 1e-9 >= step && count < settings_.maxStepsPerFrame) {
        carried_ = std::max(0.0, carried_ - step);
        impl_->step(step);
        ++steps_;
        ++count;
    }
    // Only reached with a whole step left when the step cap was hit. For a frame worth 10.5 steps
    // and a cap of 8, 2.5 remain; the two whole steps are dropped and half a step is carried.
    if (carried_ >= step) carried_ = std::fmod(carried_, step);
}

// The order matters. Roles are settled before poses are copied, and object poses go in before
// results come out, or writeBack would overwrite a move made by game code. Trigger events come
// last because they run game code, whose changes the next step's resolve and pushPoses pick up.
void PhysicsWorld::Impl::step(double dt) {
    if (structureDirty) resolve();
    pushPoses();
    driveVehicles(dt);
    walkCharacters(dt);
    // Zero substeps tells Bullet to advance once by exactly dt instead of keeping its own time
    // accumulator; advance already does that job.
    world.stepSimulation(btScalar(dt), 0, btScalar(dt));
    writeBack();
    updateWheels();
    findPairs();
}

void PhysicsWorld::Impl::pushPoses() {
    for (auto& entry : colliders) {
        ColliderEntry& e = *entry;
        if (!e.object ||
            (e.role != ColliderEntry::Role::Static && e.role != ColliderEntry::Role::Trigger))
            continue;
        btTransform pose = poseOf(e);
        // The stored pose is not refreshed on a skip, so a slow drift adds up against it until it
        // passes the limit and is applied.
        if (e.posed && samePose(pose, e.pose)) continue;
        e.pose = pose;
        e.posed = true;
        e.object->setWorldTransform(pose);
        // Needed because the world does not refresh the bounds of sleeping objects by itself;
        // without it the collider would still be found at its old place.
        world.updateSingleAabb(e.object.get());
        if (e.role == ColliderEntry::Role::Static) {
            ++staticVersion;
            // Bodies resting against it must notice it moved.
            e.object->activate(true);
            e.object->forceActivationState(ISLAND_SLEEPING);
        }
    }
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        Rigidbody& rb = *b.rigidbody;
        // Mass is ignored while kinematic, since such a body is built with mass 0 in any case. The
        // rebuild comes before the checks below because it replaces the body they work on.
        if (rb.isKinematic != b.kinematic || (!b.kinematic && rb.mass != b.mass)) rebuildBody(b);
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        if (rb.constraints() != b.constraints) {
            b.constraints = rb.constraints();
            bool frozen = b.constraints == RigidbodyConstraints::FreezeAll;
            btVector3 factor = frozen ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
            body.setLinearFactor(factor);
            body.setAngularFactor(factor);
            // Any change of constraints stops the body, so one that is released starts from rest
            // unless a velocity is set as well.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.activate(true);
        }
        btTransform pose = objectPose(rb.gameObject());
        if (b.kinematic) {
            // The interpolation transform is left behind on purpose: Bullet works out a kinematic
            // body's velocity from the difference between the two.
            body.setWorldTransform(pose);
        } else if (!samePose(pose, b.written)) {
            // Moved by code (placed, reset): it goes there and carries on from there.
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b.written = pose;
        }
        // Comes after the constraint change, so a velocity set together with a release survives
        // the reset to zero. The flag is cleared even for a frozen body, so a velocity set while
        // frozen is dropped and not kept for later.
        if (PhysicsAccess::velocitySet(rb)) {
            PhysicsAccess::velocitySet(rb) = false;
            if (b.constraints != RigidbodyConstraints::FreezeAll) {
                body.setLinearVelocity(bt(rb.velocity()));
                body.activate(true);
            }
        }
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& entry : bodies) {
        BodyEntry& b = *entry;
        if (!b.inWorld || b.kinematic || b.mass <= 0) continue;
        Rigidbody& rb = *b.rigidbody;
        // A frozen body's object keeps the pose it has, and its velocity reads as zero.
        if (b.constraints == RigidbodyConstraints::FreezeAll) {
            PhysicsAccess::velocity(rb) = {};
            continue;
        }
        const btTransform& t = b.body->getWorldTransform();
        Transform& transform = rb.gameObject().transform();
        transform.setPosition(vec(t.getOrigin()));
        transform.setRotation(quat(t.getRotation()));
        // Read back from the object and not taken from Bullet, so rounding in the conversion is
        // already in the stored value and the next pushPoses does not mistake it for a move by
        // code.
        b.written = objectPose(rb.gameObject());
        PhysicsAccess::velocity(rb) = vec(b.body->getLinearVelocity());
    }
}

// ---- trigger pairs ----

ColliderEntry* PhysicsWorld::Impl::entryOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderEntry)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    if (!body || childIndex < 0 || size_t(childIndex) >= body->parts.size()) return nullptr;
    ColliderEntry* part = body->parts[size_t(childIndex)];
    // Guards against a part list that has changed since the last rebuild. If B is removed from A,
    // B, C, the list becomes A, C, where C still has childIndex 2; asking for child 1 then gives
    // null and not the wrong collider.
    return part->childIndex == childIndex ? part : nullptr;
}

namespace {

// Collects the serials of everything that overlaps one trigger. The list is the caller's reused
// buffer, emptied on construction, and may hold duplicates because Bullet reports every contact
// point.
struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& world;
    const ColliderEntry& trigger;
    std::vector<std::uint64_t>& others;

    TriggerContacts(const PhysicsWorld::Impl& w, const ColliderEntry& t,
                    std::vector<std::uint64_t>& found)
        : world(w), trigger(t), others(found) {
        others.clear();
        m_collisionFilterMask = triggerMask(t.moving);
    }
    // Replaces Bullet's two-way filter with a one-way test. The usual one also consults the other
    // object's mask, which is 0 for triggers, so triggers would never find each other.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Bullet can report points that are close but still apart; exact touching, at distance 0,
        // counts as an overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the trigger's side has to be
        // found before the other side's index is chosen.
        bool aIsTrigger = a->getCollisionObject() == trigger.object.get();
        const btCollisionObjectWrapper* other = aIsTrigger ? b : a;
        int index = other->m_index >= 0 ? other->m_index : (aIsTrigger ? indexB : indexA);
        const ColliderEntry* e = world.entryOf(other->getCollisionObject(), index);
        if (!e || e == &trigger) return 0;
        if (trigger.body && e->body == trigger.body) return 0; // the same body's own parts
        if (!trigger.moving && !e->moving) return 0;
        others.push_back(e->serial);
        return 0;
    }
};

} // namespace

// Compares this step's overlaps with the last step's and sends the difference as events. All
// events are worked out before any hook runs, so a hook cannot disturb the comparison.
void PhysicsWorld::Impl::findPairs() {
    // Triggers that move follow their objects, which the step has just moved.
    for (auto& entry : colliders) {
        ColliderEntry& e = *entry;
        if (e.role != ColliderEntry::Role::Trigger || !e.moving) continue;
        btTransform pose = poseOf(e);
        if (e.posed && samePose(pose, e.pose)) continue;
        e.pose = pose;
        e.object->setWorldTransform(pose);
        world.updateSingleAabb(e.object.get());
    }

    std::vector<std::pair<std::uint64_t, std::uint64_t>>& now = pairsNow;
    now.clear();
    for (auto& entry : colliders) {
        ColliderEntry& e = *entry;
        if (e.role != ColliderEntry::Role::Trigger) continue;
        TriggerContacts contacts(*this, e, touching);
        world.contactTest(e.object.get(), contacts);
        // Several contact points or triangles can name the same collider; sorting and removing
        // repeats leaves one pair each. As triggers are visited in serial order, the whole list
        // comes out sorted.
        std::sort(contacts.others.begin(), contacts.others.end());
        contacts.others.erase(std::unique(contacts.others.begin(), contacts.others.end()),
                              contacts.others.end());
        for (std::uint64_t other : contacts.others) now.emplace_back(e.serial, other);
    }

    // Both lists are sorted: one merge gives every event in order.
    std::vector<PairEventEntry>& events = pairEvents;
    events.clear();
    size_t i = 0, j = 0;
    // For example, old pairs (3,5), (3,7) and new pairs (3,7), (4,5) give an exit for (3,5), a
    // stay for (3,7) and an enter for (4,5).
    while (i < pairs.size() || j < now.size()) {
        if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
            events.push_back({PairEvent::Exit, pairs[i].first, pairs[i].second});
            ++i;
        } else if (i == pairs.size() || now[j] < pairs[i]) {
            events.push_back({PairEvent::Enter, now[j].first, now[j].second});
            ++j;
        } else {
            events.push_back({PairEvent::Stay, now[j].first, now[j].second});
            ++i;
            ++j;
        }
    }
    // Done before the hooks run, so that a collider removed by a hook is erased from the list the
    // next step compares against. The old list's storage is reused next time.
    pairs.swap(now);

    // The game runs from here on: a hook may switch colliders off or on, so each event checks
    // that both of its colliders are still there.
    for (const PairEventEntry& event : events) {
        auto trigger = colliderBySerial.find(event.trigger);
        if (trigger == colliderBySerial.end() || !colliderBySerial.count(event.other)) continue;
        GameObject& object = trigger->second->collider->gameObject();
        // Uses an index and reads the size again each time, because a hook may add or remove
        // components and so invalidate iterators.
        for (size_t k = 0; k < object.components().size(); ++k) {
            // Looked up again for each component: the previous hook may have removed either
            // collider, and its entry would then be freed.
            auto t = colliderBySerial.find(event.trigger);
            auto o = colliderBySerial.find(event.other);
            if (t == colliderBySerial.end() || o == colliderBySerial.end()) break;
            Component& c = *object.components()[k];
            if (!c.isActiveAndEnabled() || !ComponentAccess::created(c) ||
                ComponentAccess::destroyed(c))
                continue;
            Collider& other = *o->second->collider;
            // A hook that throws a standard exception is reported, and the remaining components
            // still receive the event.
            try {
                switch (event.kind) {
                case PairEvent::Enter: ComponentAccess::triggerEnter(c, other); break;
                case PairEvent::Stay: ComponentAccess::triggerStay(c, other); break;
                case PairEvent::Exit: ComponentAccess::triggerExit(c, other); break;
                }
            } catch (const std::exception& e) {
                reportError(object.path() + " (" + std::string(c.typeInfo().name) +
                            ") trigger hook failed: " + e.what());
            }
        }
    }
}

// ---- queries ----

namespace {
// Keeps the nearest hit together with its child index, which the base class does not store and
// entryOf needs for bodies. Triggers and characters are left out by group alone, whatever their
// own masks say.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    int childIndex = -1;
    SolidRay(const btVector3& from, const btVector3& to, RayTargets targets)
        : ClosestRayResultCallback(from, to) {
        m_collisionFilterMask =
            targets == RayTargets::Scenery ? group::Static : group::Static | group::Body;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorld);
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return fraction;
    }
};
} // namespace

// Leaves hit untouched on a miss. A hit can still have a null collider when no entry matches, so
// the return value is what tells whether something was struck.
bool PhysicsWorld::raycast(Vec3 from, Vec3 to, RayHit& hit, RayTargets targets) {
    Impl& w = *impl_;
    if (w.structureDirty) w.resolve();
    SolidRay ray(bt(from), bt(to), targets);
    w.world.rayTest(bt(from), bt(to), ray);
    if (!ray.hasHit()) return false;
    hit.point = vec(ray.m_hitPointWorld);
    hit.normal = vec(ray.m_hitNormalWorld);
    ColliderEntry* e = w.entryOf(ray.m_collisionObject, ray.childIndex);
    hit.collider = e ? e->collider : nullptr;
    return true;
}

namespace {
// Stops at the first overlap reported, which need not be the deepest or nearest. Unlike the
// trigger test, contact at exactly distance 0 does not count.
struct BallOverlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* ball;
    int mask;
    const btCollisionObject* found = nullptr;
    int childIndex = -1;
    BallOverlap(const btCollisionObject* probe, RayTargets targets)
        : ball(probe),
          mask(targets == RayTargets::Scenery ? group::Static : group::Static | group::Body) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & mask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        if (point.getDistance() >= 0 || found) return 0;
        bool aIsBall = a->getCollisionObject() == ball;
        const btCollisionObjectWrapper* other = aIsBall ? b : a;
        found = other->getCollisionObject();
        childIndex = other->m_index >= 0 ? other->m_index : (aIsBall ? indexB : indexA);
        return 0;
    }
};
} // namespace

bool PhysicsWorld::overlapsBall(Vec3 centre, float radius, RayTargets targets, Collider** found) {
    Impl& w = *impl_;
    if (w.structureDirty) w.resolve();
    // A radius of zero or less becomes 0.001, so the call then acts as a test for a point.
    btSphereShape ball(std::max(radius, 1e-3f));
    // The probe is never added to the world, so it can live on the stack and nothing else can
    // collide with it.
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(centre)));
    BallOverlap overlap(&probe, targets);
    w.world.contactTest(&probe, overlap);
    if (!overlap.found) return false;
    if (found) {
        ColliderEntry* e = w.entryOf(overlap.found, overlap.childIndex);
        *found = e ? e->collider : nullptr;
    }
    return true;
}

namespace {
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btVector3& from, const btVector3& to, RayTargets targets)
        : ClosestConvexResultCallback(from, to) {
        m_collisionFilterMask =
            targets == RayTargets::Scenery ? group::Static : group::Static | group::Body;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        // Touching at the start, or moving away from it: not in the way.
        btVector3 normal = normalInWorld
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        // Blocking needs motion against the surface normal. Moving straight down, a floor with
        // normal (0, 1, 0) gives a negative product and stops the ball; a wall with normal (1, 0,
        // 0) gives 0 and lets it slide past. Returning the current closest fraction leaves the
        // search as it was.
        if (result.m_hitFraction <= 0 || normal.dot(m_convexToWorld - m_convexFromWorld) >= 0)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
};
} // namespace

bool PhysicsWorld::sweepSphere(Vec3 from, Vec3 to, float radius, RayHit& hit, float& fraction,
                               RayTargets targets) {
    Impl& w = *impl_;
    if (w.structureDirty) w.resolve();
    // Set before the early returns, so a miss reads as the full distance travelled.
    fraction = 1;
    if ((to - from).length() < 1e-6f || !(radius > 0)) return false;
    btSphereShape ball(radius);
    SolidSweep sweep(bt(from), bt(to), targets);
    w.world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), bt(from)),
                            btTransform(btQuaternion::getIdentity(), bt(to)), sweep);
    if (!sweep.hasHit()) return false;
    fraction = sweep.m_closestHitFraction;
    // This is the ball's centre, not the point of contact. From x = 0 to x = 10 with fraction
    // 0.25, it is x = 2.5.
    hit.point = from + (to - from) * fraction;
    hit.normal = vec(sweep.m_hitNormalWorld);
    hit.collider = nullptr;
    // No child index is passed, so only a standalone collider is named; for a hit on a rigid body
    // the collider stays null.
    if (const btCollisionObject* o = sweep.m_hitCollisionObject)
        if (ColliderEntry* e = w.entryOf(o, -1)) hit.collider = e->collider;
    return true;
}

StaticGeometry PhysicsWorld::staticGeometry() {
    Impl& w = *impl_;
    if (w.structureDirty) w.resolve();
    StaticGeometry g;
    for (auto& entry : w.colliders) {
        const ColliderEntry& e = *entry;
        if (e.role != ColliderEntry::Role::Static) continue;
        // Taken from the object as it is now, so a move made since the last step already shows in
        // the triangles.
        btTransform pose = Impl::poseOf(e);
        // Indices are local to each collider and must be shifted past the vertices already
        // written. After a first collider with 4 vertices, the base is 4 and the second one's
        // index 2 becomes 6.
        int base = int(g.vertices.size() / 3);
        for (Vec3 v : e.vertices) {
            btVector3 p = pose * bt(v);
            g.vertices.insert(g.vertices.end(), {p.x(), p.y(), p.z()});
        }
        for (std::uint32_t index : e.indices) g.triangles.push_back(base + int(index));
    }
    return g;
}

// Rebuilds and walks all the static geometry on each call, so its cost grows with the level.
// Colliders are hashed in joining order, so the same triangles joined in another order generally
// give another value.
std::uint64_t PhysicsWorld::staticFingerprint() {
    // FNV-1a over the triangles, each coordinate to a tenth of a millimetre.
    StaticGeometry g = staticGeometry();
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::int64_t value) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
    };
    // Rounding to whole units hides tiny differences: 1.23456 becomes 12346, and so does 1.23461.
    for (float v : g.vertices) mix(std::llround(double(v) * 1e4));
    for (int t : g.triangles) mix(t);
    return hash;
}

} // namespace lifesim
