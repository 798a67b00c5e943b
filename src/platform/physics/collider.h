// Colliders: the shapes an object has in the physics world. A collider with isTrigger set is a
// trigger volume: it blocks nothing and reports the colliders that enter, stay in and leave it to
// the components of its own object (Component::onTriggerEnter / onTriggerStay / onTriggerExit),
// in the frame's physics phase. The component's enabled flag switches the collider on and off;
// disabling it, or deactivating its object, ends its pairs (docs/architecture.md says which
// leave events follow).
//
// A collider without a Rigidbody on its object (or an ancestor) is static: level geometry. A
// collider's shape is taken when it joins the physics world (when it becomes active and enabled):
// to change its size or its object's scale later, switch it off and on again.
#pragma once

#include "platform/object.h"

namespace lifesim {

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center; // offset of the shape from the object's origin, in the object's own space

protected:
    // The collider is in the physics world while it is active and enabled.
    void onEnabled() override;
    void onDisabled() override;

    template <class T> static void describeCollider(Describe<T>& d) {
        d.field("isTrigger", &T::isTrigger).field("center", &T::center);
    }
};

class BoxCollider : public Collider {
    LIFESIM_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1}; // full extents, scaled by the object's scale

    static void describe(Describe<BoxCollider>& d) {
        describeCollider(d);
        d.field("size", &BoxCollider::size);
    }
};

class SphereCollider : public Collider {
    LIFESIM_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    static void describe(Describe<SphereCollider>& d) {
        describeCollider(d);
        d.field("radius", &SphereCollider::radius);
    }
};

// Upright (along the object's Y axis); height includes both caps.
class CapsuleCollider : public Collider {
    LIFESIM_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;

    static void describe(Describe<CapsuleCollider>& d) {
        describeCollider(d);
        d.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    }
};

// A static shape made from the primitive mesh its object draws (MeshRenderer's mesh), for level
// geometry: the ground, walls, houses.
class MeshCollider : public Collider {
    LIFESIM_COMPONENT(MeshCollider)
public:
    static void describe(Describe<MeshCollider>& d) { describeCollider(d); }
};

} // namespace lifesim
