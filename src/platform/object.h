// Scene objects: a tree of named objects, each with a tag, an own active flag, a transform,
// children in order and components. Active in hierarchy = own flag and every ancestor's.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lifesim {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values are derived.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;
    size_t childCount() const;
    Transform* child(size_t index) const;
    Transform* find(std::string_view name) const; // direct child by name

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    // Turns about the object's own axes by Euler angles in degrees.
    void rotateLocal(Vec3 degrees);
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 transformPoint(Vec3 local) const;

private:
    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    // Weak references (platform/ref.h) to an object read as empty once it is destroyed.
    using RefBase = GameObject;
    RefId refId() const { return refSlot_.id(); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    inline bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;
    GameObject* findChild(std::string_view name) const;
    GameObject* findPath(std::string_view relativePath) const; // "A/B/C" below this object
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Names joined by "/" from the scene root.
    std::string path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(std::string_view typeName) const;
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component now; its lifecycle starts at once when the object is active.
    template <class T> T& addComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        addComponent(std::move(component));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // Scene building: attach a child object at the end of the children.
    GameObject& addChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> detachChild(GameObject& child);

    bool destroyPending() const { return destroyPending_; }

private:
    friend struct ComponentAccess;
    bool computeActiveInHierarchy() const; // for an object not yet in a loaded scene
    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool live_ = false;              // part of a loaded scene: lifecycle hooks run
    bool activeInHierarchy_ = false; // kept up to date while live
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RefSlot refSlot_{this}; // last: freed first, so nothing finds an object half torn down
};

// Asked every frame of every component: kept inline.
inline bool GameObject::activeInHierarchy() const {
    return live_ ? activeInHierarchy_ : computeActiveInHierarchy();
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

template <class T>
requires std::derived_from<T, Component> Status assignComponentRef(Ref<T>& field,
                                                                   GameObject* object) {
    T* found = object ? object->getComponent<T>() : nullptr;
    field = found;
    if (object && !found)
        return fail("object " + object->path() + " has no " + std::string(T::TypeName));
    return {};
}

} // namespace lifesim
