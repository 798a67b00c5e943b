/*
 * Works out whether a collider stays inside the world's bounds. A WorldPose is carried from parent
 * to child by then, and colliderLocalBox reduces a collider to a box in its object's own space.
 * cornerBeyondExtent then sends that box's corners through the pose and tests each with within,
 * while shownPoint words a point for a message.
 */
#include "engine/world_extent.h"

#include "platform/physics/collider.h"

#include <cmath>
#include <cstdio>

namespace lifesim {

// Scales multiply axis by axis and the child's place goes through the parent's whole pose: under
// an unrotated parent at x = 10 with scale 2, a child at local x = 3 stands at 16.
WorldPose WorldPose::then(Vec3 localPosition, Quat localRotation, Vec3 localScale) const {
    return {apply(localPosition), rotation * localRotation, Vec3::scale(scale, localScale)};
}

Vec3 WorldPose::apply(Vec3 local) const {
    return position + rotation * Vec3::scale(scale, local);
}

bool within(Vec3 v, float bound) {
    // Written so that NaN fails too.
    return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound;
}

std::optional<LocalBox> colliderLocalBox(const Component& component) {
    const auto* collider = dynamic_cast<const Collider*>(&component);
    if (!collider) return std::nullopt;
    const Vec3 c = collider->center;
    auto around = [&](Vec3 half, std::string field) {
        return LocalBox{c - half, c + half, std::move(field)};
    };
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
        return around(box->size * 0.5f, "size");
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
        const float r = std::fabs(sphere->radius);
        return around({r, r, r}, "radius");
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        const float r = std::fabs(capsule->radius);
        // The height counts the round ends, so it cannot make the box shorter than the sphere of
        // its radius: height 1 with radius 2 gives a half height of 2, and "radius" is the field
        // named.
        const float h = std::fmax(std::fabs(capsule->height) * 0.5f, r);
        return around({r, h, r}, std::fabs(capsule->height) * 0.5f > r ? "height" : "radius");
    }
    // A mesh collider's primitive fits 1 x 2 x 1 (the capsule is the tallest).
    return around({0.5f, 1, 0.5f}, "center");
}

std::optional<Vec3> cornerBeyondExtent(const LocalBox& box, const WorldPose& pose) {
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose hi or lo for x, y and z, so i = 5 takes hi.x, lo.y, hi.z.
        // All eight are tried because a rotation can carry any of them farthest out.
        const Vec3 local{(i & 1) ? box.hi.x : box.lo.x, (i & 2) ? box.hi.y : box.lo.y,
                         (i & 4) ? box.hi.z : box.lo.z};
        const Vec3 corner = pose.apply(local);
        if (!within(corner, kWorldExtent)) return corner;
    }
    return std::nullopt;
}

std::string shownPoint(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.6g, %.6g, %.6g)", double(v.x), double(v.y), double(v.z));
    return text;
}

} // namespace lifesim
