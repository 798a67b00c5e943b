// Scene objects, transforms and the component helpers that reach the engine.
#include "platform/object.h"
#include "engine/component_access.h"
#include "engine/engine_internals.h"
#include "platform/engine.h"

#include <algorithm>

namespace lifesim {

// ---- Component ----

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an object that is not live, only the flag changes; the engine is not told.
    if (object_ && ComponentAccess::live(*object_)) internalsOf(*object_).refreshComponent(*this);
}

SequenceHandle Component::startSequence(Sequence sequence, std::string_view name) {
    return engine().startSequence(*this, std::move(sequence), name);
}

// Finds the sequence by its described name and starts it under that name, which stopSequence can
// then use. An unknown name, or an operation that is not a sequence, is logged and gives an empty
// handle.
SequenceHandle Component::startSequence(std::string_view describedName) {
    const OperationInfo* op = typeInfo().findOperation(describedName);
    if (!op || !op->isSequence) {
        log("error: " + std::string(typeInfo().name) + " has no sequence named " +
            std::string(describedName));
        return {};
    }
    return startSequence(op->makeSequence(*this), describedName);
}

void Component::stopSequence(SequenceHandle handle) {
    engine().stopSequence(handle);
}
void Component::stopSequence(std::string_view name) {
    // An empty name is what stopAllSequences passes to mean all of them, so it must not get
    // through from here.
    if (!name.empty()) engine().stopSequences(*this, name);
}
void Component::stopAllSequences() {
    engine().stopSequences(*this, {});
}

void Component::invoke(std::string_view operation, double seconds) {
    engine().schedule(*this, operation, seconds);
}
void Component::cancelInvoke(std::string_view operation) {
    engine().cancelScheduled(*this, operation);
}
bool Component::isInvoking(std::string_view operation) const {
    return engine().isScheduled(*this, operation);
}

void Component::log(std::string_view line) const {
    engine().log(line);
}

void Component::logError(std::string_view what) const {
    std::string line = "error: " + typeInfo().name + " on " + gameObject().path();
    // Text that starts with a colon joins on directly: ": no path" ends as "Type on A/B: no path",
    // while "has no path" gets a space before it.
    if (!what.starts_with(':')) line += ' ';
    line += what;
    engine().log(line);
}

void Component::logMissing(std::string_view field) const {
    logError("has no " + std::string(field) + " set");
}

// ---- GameObject ----

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::computeActiveInHierarchy() const {
    return active_ && (!parent_ || parent_->activeInHierarchy());
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (live_) internalsOf(*this).refreshHierarchy(*this);
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Looks at direct children only; among children of the same name the first one added wins.
GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view relativePath) const {
    // Every part must name a child: "A//B", "A/" and "" find nothing.
    const GameObject* at = this;
    // For "wheel/rim" the first round finds "wheel" and leaves "rim", and the second finds "rim"
    // and returns it, as no slash is left. There is no going back: if the first "wheel" has no
    // "rim", a second "wheel" is not tried.
    for (;;) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        if (part.empty()) return nullptr;
        at = at->findChild(part);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) return const_cast<GameObject*>(at);
        relativePath.remove_prefix(slash + 1);
    }
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeInfo().name == typeName) return c.get();
    return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved away. The component is attached and
    // stored before a live engine object adopts it, so the engine meets it already in place.
    Component& ref = *component;
    ComponentAccess::attach(ref, *this);
    components_.push_back(std::move(component));
    if (live_) internalsOf(*this).adoptComponent(ref);
    return ref;
}

// The child's local pose is left alone, so its place in the world now follows from this parent.
// The reference stays good as the list grows, because the list holds pointers.
GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    return ref;
}

// Gives the ownership to the caller: dropping the result destroys the child and all below it. Only
// a direct child is found; others give nullptr. The local pose is kept and, with no parent,
// becomes the world pose.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// ---- Transform ----

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

size_t Transform::childCount() const {
    return owner_.childCount();
}

Transform* Transform::child(size_t index) const {
    GameObject* c = owner_.child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view name) const {
    GameObject* c = owner_.findChild(name);
    return c ? &c->transform() : nullptr;
}

// Works with transformPoint up the chain: each parent places the point in its own parent's space
// until a root is reached. Nothing is stored, so the cost grows with the depth.
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

// Scale first, then rotation, then position. At (5, 0, 0) with scale 2 and no rotation, the local
// point (1, 0, 0) lands on (7, 0, 0).
Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * Vec3::scale(lossyScale(), local);
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    Vec3 s = p->lossyScale();
    // Undoes transformPoint in reverse order: position, rotation, then scale. Under that same
    // parent (7, 0, 0) gives back (1, 0, 0). On an axis of zero scale no local value makes a
    // difference, so 0 is stored instead of dividing by zero.
    Vec3 local = p->rotation().inverse() * (world - p->position());
    localPosition_ = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                      s.z != 0 ? local.z / s.z : 0};
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // Normalized so that rounding errors do not build up over repeated turns.
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

// Scales are multiplied axis by axis without regard to rotation, so skew from a turned child under
// an unevenly scaled parent is not represented.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::rotateLocal(Vec3 degrees) {
    // Multiplied on the right, the turn is about the object's own axes; on the left it would be
    // about its parent's.
    localRotation_ = (localRotation_ * Quat::euler(degrees)).normalized();
}

} // namespace lifesim
