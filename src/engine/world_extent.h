// The world's extent: how far from the origin scene data may place anything and how large it may
// make it. Every object's place in the world, every scale and every collider's box stay within
// these bounds, so the physics, the navigation build and the renderer only ever see a world of
// a size they can hold. docs/architecture.md ("Scene data") lists them.
#pragma once

#include "platform/math.h"

#include <optional>
#include <string>

namespace lifesim {

class Component;

// Each coordinate of a place in the world, of any corner of a collider's box and of any Vec3
// that scene data gives, in metres from the origin.
inline constexpr float kWorldExtent = 10'000;
// Each axis of an object's scale, its own and in the world.
inline constexpr float kMaxScale = 10'000;

// Where an object stands in the world: its parent's pose, then its own.
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};

    WorldPose then(Vec3 localPosition, Quat localRotation, Vec3 localScale) const;
    Vec3 apply(Vec3 local) const;
};

// True when every coordinate is a number within ±bound (NaN and infinities are not).
bool within(Vec3 v, float bound);

// The corners of the box a collider takes in its object's own space, before the object's pose:
// nullopt when the component is not a collider.
struct LocalBox {
    Vec3 lo, hi;
    std::string field; // the field that gives its size, for a message
};
std::optional<LocalBox> colliderLocalBox(const Component& component);

// The first corner of the box, placed by pose, that lies beyond the world's extent.
std::optional<Vec3> cornerBeyondExtent(const LocalBox& box, const WorldPose& pose);

// "(x, y, z)" for a message, with the few digits a far place needs.
std::string shownPoint(Vec3 v);

} // namespace lifesim
