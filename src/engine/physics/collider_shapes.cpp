// The Bullet shape of each kind of collider, in the world scale of its object.
#include "engine/physics/physics_impl.h"
#include "engine/primitive_mesh.h"
#include "platform/character_controller.h"
#include "platform/mesh_renderer.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace lifesim {

namespace {

constexpr float kSmallest = 1e-3f; // no shape is thinner than this

// Sizes must be positive, so a mirrored object counts by its magnitude: (-2, 1, 1) gives (2, 1,
// 1).
Vec3 absScale(const GameObject& object) {
    Vec3 s = object.transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Keeps a scaled triangle copy beside the Bullet shape. Indices carry over as they are, since
// scaling moves vertices without reordering them.
void takeMesh(ColliderEntry& entry, const PrimitiveMesh& mesh, Vec3 scale) {
    entry.vertices.clear();
    for (Vec3 v : mesh.vertices) entry.vertices.push_back(Vec3::scale(v, scale));
    entry.indices = mesh.indices;
}

// The object itself counts too, so a collider on a child part moves with the body above it.
bool underRigidbody(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<Rigidbody>()) return true;
    return false;
}

} // namespace

// On success the entry holds a shape and its triangles, both around the collider's own centre;
// poseOf supplies the offset and rotation. On failure the reason is reported and the entry gets no
// shape.
bool PhysicsWorld::Impl::buildShape(ColliderEntry& entry) {
    Collider& c = *entry.collider;
    GameObject& object = c.gameObject();
    Vec3 s = absScale(object);
    // A sphere cannot be stretched, so it takes the largest axis: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    float widest = std::max({s.x, s.y, s.z});
    auto fail = [&](const std::string& what) {
        reportError(object.path() + " (" + std::string(c.typeInfo().name) + "): " + what);
        return false;
    };
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        Vec3 full = Vec3::scale(box->size, s);
        full = {std::max(std::fabs(full.x), kSmallest), std::max(std::fabs(full.y), kSmallest),
                std::max(std::fabs(full.z), kSmallest)};
        // Bullet wants half extents, while the triangles are scaled by the full size.
        entry.shape = std::make_unique<btBoxShape>(bt(full * 0.5f));
        takeMesh(entry, *primitiveMesh("box"), full);
        return true;
    }
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        float r = std::max(sphere->radius * widest, kSmallest);
        entry.shape = std::make_unique<btSphereShape>(r);
        takeMesh(entry, *primitiveMesh("sphere"), {2 * r, 2 * r, 2 * r});
        return true;
    }
    // A character's capsule is a capsule collider's.
    float radius = 0, height = 0;
    bool capsuleShaped = true;
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        radius = capsule->radius;
        height = capsule->height;
    } else if (auto* character = dynamic_cast<CharacterController*>(&c)) {
        radius = character->radius;
        height = character->height;
    } else {
        capsuleShaped = false;
    }
    if (capsuleShaped) {
        float r = std::max(radius * std::max(s.x, s.z), kSmallest);
        // A capsule is at least as tall as its two caps: radius 0.4 with height 0.5 is raised to
        // 0.8, which leaves a plain ball.
        float h = std::max(height * s.y, 2 * r);
        // Bullet takes the length between the cap centres, not the full height: radius 0.4 and
        // height 1.8 give 1.0.
        entry.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
        takeMesh(entry, *primitiveMesh("capsule"), {2 * r, h / 2, 2 * r});
        return true;
    }
    if (dynamic_cast<MeshCollider*>(&c)) {
        auto* renderer = object.getComponent<MeshRenderer>();
        const PrimitiveMesh* mesh = renderer ? primitiveMesh(renderer->mesh) : nullptr;
        if (!mesh)
            return fail(renderer ? "its MeshRenderer's mesh \"" + renderer->mesh +
                                       "\" is not a primitive (box, plane, sphere, cylinder, "
                                       "capsule, roundedBox)"
                                 : "its object has no MeshRenderer to take the mesh from");
        takeMesh(entry, *mesh, s);
        // Bullet's triangle mesh shape is meant for things that stay put, so anything under a
        // Rigidbody takes the hull below, as triggers do.
        if (!c.isTrigger && !underRigidbody(object)) {
            // Level geometry: the exact triangles, both sides solid.
            entry.mesh = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i + 2 < entry.indices.size(); i += 3)
                entry.mesh->addTriangle(bt(entry.vertices[entry.indices[i]]),
                                        bt(entry.vertices[entry.indices[i + 1]]),
                                        bt(entry.vertices[entry.indices[i + 2]]));
            // The shape reads the triangles from entry.mesh without copying them, so that mesh
            // must live as long as the shape.
            entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.mesh.get(), true);
        } else {
            // Moving or sensing: every primitive is convex, so its hull is the shape.
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update for each point; the single recalculation
            // after the loop is then needed to make the bounds fit.
            for (Vec3 v : entry.vertices) hull->addPoint(bt(v), false);
            hull->recalcLocalAabb();
            // Smaller than Bullet's default margin, so the hull is padded less beyond the visible
            // surface.
            hull->setMargin(0.01f);
            entry.shape = std::move(hull);
        }
        return true;
    }
    return fail("this kind of collider has no shape");
}

// The scale is already in the shape, so the pose carries only rotation and position. The centre
// does get scaled: (0, 1, 0) on an unrotated object at the origin with scale 2 lies at (0, 2, 0).
btTransform PhysicsWorld::Impl::poseOf(const ColliderEntry& entry) {
    const Collider& c = *entry.collider;
    const Transform& t = c.gameObject().transform();
    return btTransform(bt(t.rotation()), bt(t.transformPoint(c.center)));
}

} // namespace lifesim
