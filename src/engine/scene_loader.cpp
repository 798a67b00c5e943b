/*
 * Turns a parsed scene document into a tree of game objects, or into messages that tell what is
 * wrong with it. The work goes in passes: objects and components are created first while the
 * components' JSON fields wait in a pending list, then the fields are filled in, then the types'
 * own checks run, then places in the world are measured. The split lets a field name an object
 * that stands later in the document. The passes share a current scope, which decides what file a
 * message names and where a path starts, so it must be right before anything is resolved or
 * reported. Mistakes are collected instead of ending the build at the first one, and a single one
 * means that no objects are returned.
 */
#include "engine/scene_loader.h"

#include "engine/asset_registry.h"
#include "engine/component_access.h"
#include "engine/data_limits.h"
#include "engine/language_table.h"
#include "engine/world_extent.h"
#include "platform/engine.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>

namespace lifesim {

namespace {

// Where the objects being built come from: the scene file, or a prefab placed in it. A prefab's
// own references resolve below the object that instances it; the scene's from the scene's roots.
struct Scope {
    std::string label;              // for messages: the file, and where a prefab was placed
    // Stays null until the prefab's whole tree is built. That is early enough, because paths are
    // resolved only in the later pass over the pending fields.
    GameObject* root = nullptr;     // the prefab's instance; none for the scene itself
    std::vector<std::string> chain; // the prefabs being built, outermost first
};

// Where an object being built stands: its name below its parent's place. Its path is written out
// only for a message.
struct Place {
    // Points at a Place in the stack frame of the call that builds the parent, so a Place is good
    // only while that call runs and must not be stored.
    const Place* parent;
    std::string_view name;

    // Goes up to the root and writes the names on the way back: Handle in Door in Car1 gives
    // "Car1/Door/Handle".
    std::string path() const {
        return parent ? parent->path() + "/" + std::string(name) : std::string(name);
    }
};

// A null place is the level above the roots and gives an empty path, which a message then leaves
// out.
std::string pathOf(const Place* place) {
    return place ? place->path() : std::string();
}

// A component, or an instance's override of one, whose JSON fields wait until all objects exist.
// The object that holds the component owns it; the pointer here needs that object alive until the
// last pass.
struct PendingComponent {
    Component* component;
    JsonValue fields;
    bool fieldErrors = false;
    // The scope in force when the entry was made. Later passes go back to it, so that paths
    // resolve and messages read as they would have at that point of the document.
    const Scope* scope = nullptr;
    bool isOverride = false;  // an instance's override: fields only, no "type"
    std::string overridePath; // an override's target as the instance names it

    std::string objectPath() const {
        // The component's own path is read from the finished tree. Called before the object hangs
        // below its parent, it would lack the parents' names.
        return isOverride ? overridePath : component->gameObject().path();
    }
};

// Prefabs inside prefabs go at most this deep.
constexpr size_t kMaxPrefabDepth = 8;

// Holds the state of one build. It serves for a single call of build(), which moves the result
// out.
class Builder {
public:
    Builder(const SceneDocument& doc, Engine& engine, const TypeRegistry& types,
            const AssetRegistry* assets, const PrefabSource& prefabs)
        : doc_(doc), engine_(engine), types_(types), assets_(assets), prefabs_(prefabs) {
        // The scene's own scope is the first entry and has an empty chain and no root. checkExtent
        // falls back on it through scopes_.front().
        scopes_.push_back({doc_.label, nullptr, {}});
        scope_ = &scopes_.back();
    }

    // Runs the passes in an order that matters: each one relies on what the passes before it have
    // finished.
    BuiltScene build() {
        const JsonValue root = doc_.json.root();
        const JsonValue objects = root.find("objects");
        if (!objects.isArray()) {
            fail("", "", "objects", "expected an array of objects");
            // Without the array there is nothing to build, so this is the one mistake that ends
            // the build at once.
            return std::move(result_);
        }
        for (const JsonMember& member : root.membersByKey())
            if (member.key != "objects")
                fail("", "", member.key, "unknown field (expected objects)");
        // A null result means the object was refused and its message is already recorded; its
        // siblings are still built, so that their mistakes show up in the same run.
        for (JsonValue object : objects.elements())
            if (auto built = buildObject(object, nullptr))
                result_.roots.push_back(std::move(built));
        // Entries run in the order they were added. A prefab's own components are queued while its
        // tree is built and the instance's overrides after that, so an override's value is
        // assigned last and wins.
        for (PendingComponent& pending : pending_) applyFields(pending);
        // Waits for all the fields, so a check sees a component with its overrides applied. The
        // override entries are skipped because the component's own entry already stands for it;
        // otherwise it would be checked twice.
        for (PendingComponent& pending : pending_)
            if (!pending.isOverride) runCheck(pending);
        // Comes after the fields because a collider's box can depend on them.
        for (const auto& root : result_.roots) checkExtent(*root, WorldPose{});
        // One error anywhere drops all the roots, so a half-built tree is not handed out.
        if (!result_.ok()) result_.roots.clear();
        return std::move(result_);
    }

private:
    // Adds one message under the label of the current scope; empty parts are left out. Inside this
    // class the name hides the free function that makes a failed result, which is why that one is
    // called as lifesim::fail.
    void fail(std::string_view objectPath, std::string_view component, std::string_view field,
              const std::string& what) {
        std::string message = scope_->label + ":";
        if (!objectPath.empty()) message += " object " + shownText(objectPath) + ",";
        if (!component.empty()) message += " component " + shownText(component) + ",";
        if (!field.empty()) message += " field " + shownText(field) + ":";
        // Echoed values inside what are cut where they are put in; this keeps one line.
        result_.errors.push_back(message + " " + escapeControlCharacters(what));
    }

    // A number that a float can hold: a larger one has no float to become.
    static bool isFloat(JsonValue n) {
        // The comparison is made in double: 1e39 is a fine double but above the largest float,
        // about 3.4e38, and is refused here before the conversion.
        return n.isNumber() && std::fabs(n.number()) <= std::numeric_limits<float>::max();
    }

    // A whole number in the range of a 32-bit integer. Checked on the number as written: an
    // unsigned one beyond a signed 64-bit integer would wrap around if read as one.
    static std::optional<int> readInt32(JsonValue n) {
        if (n.isUnsigned()) {
            // 2147483647 passes and 2147483648 does not. Read as signed, 18446744073709551615
            // would turn into -1 and pass as a good value.
            std::uint64_t u = n.unsignedNumber();
            if (u > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
            return int(u);
        }
        // Unsigned numbers are dealt with above, so the signed reading below can't wrap. Anything
        // that is not an integer ends here.
        if (!n.isInteger()) return std::nullopt;
        std::int64_t i = n.signedNumber();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(i);
    }

    // What three numbers of scene data stand for: a place or a size in metres, a scale, or Euler
    // angles in degrees; each has its bound.
    enum class Vec3Kind { Place, Scale, Angles };

    // Any key other than "scale" and "rotation" counts as a place, so a new key with a bound of
    // its own needs a case here.
    static Vec3Kind vec3Kind(std::string_view key) {
        return key == "scale"      ? Vec3Kind::Scale
               : key == "rotation" ? Vec3Kind::Angles
                                   : Vec3Kind::Place;
    }

    // Three numbers, each within the bound of their kind, or what is wrong with the value.
    static Result<Vec3> readVec3(JsonValue value, Vec3Kind kind = Vec3Kind::Place) {
        // Angles share the number that bounds places, here read as degrees. Only scales have a
        // bound of their own.
        const float bound = kind == Vec3Kind::Scale ? kMaxScale : kWorldExtent;
        const char* unit = kind == Vec3Kind::Place    ? " (the world's extent, in metres)"
                           : kind == Vec3Kind::Angles ? " (Euler degrees)"
                                                      : "";
        if (!value.isArray() || value.size() != 3)
            return lifesim::fail(std::string("expected an array of three numbers") +
                                 (kind == Vec3Kind::Angles ? unit : ""));
        float xyz[3];
        int i = 0;
        for (JsonValue n : value.elements()) {
            if (!n.isNumber())
                return lifesim::fail(std::string("expected an array of three numbers") +
                                     (kind == Vec3Kind::Angles ? unit : ""));
            // Written as "not within" so that a value that compares false with everything, as NaN
            // does, is refused too. The test is in double, before the number is narrowed to a
            // float.
            if (!(std::fabs(n.number()) <= double(bound)))
                return lifesim::fail("expected three numbers, each within ±" + shownNumber(bound) +
                                     unit + ", found " + shownText(jsonText(value)));
            // The index stays below three because the size of the array was checked above.
            xyz[i++] = n.floatNumber();
        }
        return Vec3{xyz[0], xyz[1], xyz[2]};
    }

    // Writes a number without decimals, for the bounds in messages. It is called with the two
    // limits only; a number too long for the buffer would be cut short.
    static std::string shownNumber(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", double(v));
        return text;
    }

    // Where objects came from, for a message about where they ended up in the world.
    void builtIn(const GameObject& object) { builtIn_[&object] = scope_; }

    // Every object's place and scale in the world, and every collider's box, within the world's
    // extent: nested places and scales add up, so a value that is good on its own may not be.
    // One line for the first object found beyond it in each branch.
    void checkExtent(const GameObject& object, const WorldPose& parent) {
        const Transform& t = object.transform();
        const WorldPose pose = parent.then(t.localPosition(), t.localRotation(), t.localScale());
        auto found = builtIn_.find(&object);
        // Makes a message name the file or prefab placement the object came from. An object
        // without an entry is reported under the scene.
        scope_ = found != builtIn_.end() ? found->second : &scopes_.front();
        const std::string beyond = " beyond the world's extent (each coordinate within ±" +
                                   shownNumber(kWorldExtent) + " m of the origin)";
        if (!within(pose.position, kWorldExtent)) {
            fail(object.path(), "", "position",
                 "its place in the world " + shownPoint(pose.position) + " lies" + beyond);
            // Stops before the children: they are placed relative to this object, so most likely
            // they would only repeat the same mistake.
            return;
        }
        if (!within(pose.scale, kMaxScale)) {
            fail(object.path(), "", "scale",
                 "its scale in the world " + shownPoint(pose.scale) + " is beyond ±" +
                     shownNumber(kMaxScale) + " on an axis");
            return;
        }
        for (const auto& component : object.components()) {
            // A component without a box yields nothing here and is passed over.
            const std::optional<LocalBox> box = colliderLocalBox(*component);
            if (!box) continue;
            if (std::optional<Vec3> corner = cornerBeyondExtent(*box, pose)) {
                fail(object.path(), component->typeInfo().name, box->field,
                     "its box in the world reaches " + shownPoint(*corner) + "," + beyond);
                return;
            }
        }
        // Reached only when this object and its boxes are all within bounds.
        for (const auto& child : object.children()) checkExtent(*child, pose);
    }

    // nameOverride: the name of the prefab instance whose root this node is.
    std::unique_ptr<GameObject> buildObject(JsonValue node, const Place* parent,
                                            const std::string_view* nameOverride = nullptr) {
        // Counts nodes as they are entered, before any other check. The node of a prefab instance
        // counts once and the root object in the prefab's file once more, since both come through
        // here.
        if (++objectCount_ > limits::kSceneObjects) {
            // Reports only at the first node over the limit. The later ones are refused in
            // silence, so a huge scene does not give a huge list of messages.
            if (objectCount_ == limits::kSceneObjects + 1)
                fail("", "", "",
                     "more than " + std::to_string(limits::kSceneObjects) +
                         " objects (the limit of a scene)");
            return nullptr;
        }
        // The name override is handed on, so when the root of a prefab is itself an instance of
        // another prefab, the outermost instance's name still reaches the object that is created.
        if (node.contains("prefab")) return buildPrefabInstance(node, parent, nameOverride);
        if (!node.isObject()) {
            fail(pathOf(parent), "", "children", "expected an object");
            return nullptr;
        }
        // Checked even when an override replaces it: the root object in a prefab's file needs a
        // good name of its own.
        std::optional<std::string_view> named = nameOf(node, parent);
        if (!named) return nullptr;
        const Place place{parent, nameOverride ? *nameOverride : *named};

        auto object = std::make_unique<GameObject>(engine_, std::string(place.name));
        // Recorded under the current scope. For a prefab's root, buildPrefabInstance later
        // replaces the entry with the scope outside the prefab.
        builtIn(*object);
        // A bad value is reported and the loop goes on, so one run lists the object's other
        // mistakes as well.
        for (const auto& [key, value] : node.membersByKey()) {
            if (key == "name") continue;
            if (key == "tag") {
                if (value.isString())
                    object->setTag(std::string(value.string()));
                else
                    fail(place.path(), "", key, "expected a string");
            } else if (key == "active") {
                if (value.isBoolean())
                    object->setActive(value.boolean());
                else
                    fail(place.path(), "", key, "expected true or false");
            } else if (key == "position") {
                if (Result<Vec3> v = readVec3(value))
                    object->transform().setLocalPosition(*v);
                else
                    fail(place.path(), "", key, v.error());
            } else if (key == "rotation") {
                if (Result<Vec3> v = readVec3(value, Vec3Kind::Angles))
                    object->transform().setLocalEulerAngles(*v);
                else
                    fail(place.path(), "", key, v.error());
            } else if (key == "scale") {
                if (Result<Vec3> v = readVec3(value, Vec3Kind::Scale))
                    object->transform().setLocalScale(*v);
                else
                    fail(place.path(), "", key, v.error());
            } else if (key == "components") {
                // The place is passed along for messages, since the object is not attached to its
                // parent yet and could not give its full path.
                if (!value.isArray())
                    fail(place.path(), "", key, "expected an array of components");
                else
                    for (JsonValue c : value.elements()) buildComponent(*object, c, place);
            } else if (key == "children") {
                if (!value.isArray())
                    fail(place.path(), "", key, "expected an array of objects");
                else
                    for (JsonValue c : value.elements())
                        if (auto child = buildObject(c, &place)) object->addChild(std::move(child));
            } else {
                // An unknown key is an error and not ignored, so a misspelt field can't go
                // unnoticed.
                fail(place.path(), "", key,
                     "unknown field (expected name, tag, active, position, rotation, scale, "
                     "components, children)");
            }
        }
        // Returned even when some of its fields were bad. The null returns all come before an
        // object is created, and a created object always goes to its parent or the roots, so no
        // pending entry is left pointing at a destroyed component. Keep that true when adding an
        // early return.
        return object;
    }

    // The object's name, checked; nullopt (and the error) when it has none or a bad one.
    std::optional<std::string_view> nameOf(JsonValue node, const Place* parent) {
        const JsonValue named = node.find("name");
        if (!named.isString() || named.string().empty()) {
            fail(parent ? parent->path() + "/(a child)" : "(a root object)", "", "name",
                 "expected a non-empty string");
            return std::nullopt;
        }
        const std::string_view name = named.string();
        // The slash separates the steps of a path, so an object named "A/B" could not be told from
        // B below A.
        if (name.find('/') != std::string_view::npos) {
            fail(Place{parent, name}.path(), "", "name", "must not contain '/'");
            return std::nullopt;
        }
        return name;
    }

    // An object placed as an instance of a prefab file:
    //   {"name": "Car1", "prefab": "car", "position": [..], "rotation": [..], "scale": [..],
    //    "tag": "..", "active": false,
    //    "overrides": {"RELATIVE/PATH": {"ComponentType": {"field": value, ...}}, ...},
    //    "components": [extra components], "children": [extra objects]}
    // The prefab file holds {"object": {...}}; its root takes the instance's name. Inside the
    // prefab, references are paths below its root ("" or "." is the root itself); the instance's
    // overrides, components and children are the scene's and refer from the scene's roots.
    std::unique_ptr<GameObject> buildPrefabInstance(JsonValue node, const Place* parent,
                                                    const std::string_view* nameOverride) {
        std::optional<std::string_view> named = nameOf(node, parent);
        if (!named) return nullptr;
        // From here on, messages use the name the object will really have, which may come from an
        // instance further out.
        const Place place{parent, nameOverride ? *nameOverride : *named};
        const std::string path = place.path();
        const JsonValue prefabName = node.find("prefab");
        if (!prefabName.isString()) {
            fail(path, "", "prefab", "expected the name of a prefab file (data/prefabs/NAME.json)");
            return nullptr;
        }
        std::string prefab(prefabName.string());
        // The scene's chain is empty, so eight prefabs can stand inside one another and the ninth
        // is refused.
        if (scope_->chain.size() >= kMaxPrefabDepth) {
            fail(path, "", "prefab",
                 "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
            return nullptr;
        }
        // Catches a loop such as a, b, a: building b, the chain is {a, b} and a is found in it.
        // The same prefab placed twice side by side is fine, as each placement extends its own
        // copy of the chain.
        if (std::find(scope_->chain.begin(), scope_->chain.end(), prefab) != scope_->chain.end()) {
            fail(path, "", "prefab", "prefab " + prefab + " contains itself");
            return nullptr;
        }
        // With no prefab source given, any prefab becomes an ordinary error and the empty source
        // is not called.
        Result<const SceneDocument*> found =
            prefabs_ ? prefabs_(prefab)
                     : Result<const SceneDocument*>(lifesim::fail("this scene cannot use prefabs"));
        if (!found) {
            fail(path, "", "prefab", found.error());
            return nullptr;
        }
        const SceneDocument* doc = *found;
        const JsonValue prefabRoot = doc->json.root();
        // The size test refuses any further member beside "object".
        if (!prefabRoot.find("object").isObject() || prefabRoot.size() != 1) {
            fail(path, "", "prefab", doc->label + ": expected {\"object\": {...}}, one object");
            return nullptr;
        }

        // Kept to be put back below. The pointer survives the push_back, since adding at the end
        // of a deque does not move its elements.
        const Scope* outer = scope_;
        // Labels nest, so a message shows the whole way in, such as "car.json (prefab placed at
        // Street/Car1 in town.json)".
        Scope inner{doc->label + " (prefab placed at " + path + " in " + outer->label + ")",
                    nullptr, outer->chain};
        inner.chain.push_back(prefab);
        scopes_.push_back(std::move(inner));
        Scope& innerScope = scopes_.back();
        scope_ = &innerScope;
        // Passes the instance's parent and not its own place: the prefab's root is the instance,
        // and using the place would give paths such as Car1/Car1.
        std::unique_ptr<GameObject> object =
            buildObject(prefabRoot.find("object"), parent, &place.name);
        // Put back before anything else can return or report, so that the rest of the instance's
        // node belongs to the file that holds it.
        scope_ = outer;
        if (!object) return nullptr;
        // The prefab's pending components point at this same scope, so setting the root now is
        // what makes their paths start at this instance.
        innerScope.root = object.get();
        // The instance's own place and scale are the scene's.
        builtIn(*object);

        // What the instance gives replaces the value from the prefab's root and is not added to
        // it: a root at x = 5 placed at x = 20 ends up at 20. A field the instance leaves out
        // keeps the prefab's value.
        for (const auto& [key, value] : node.membersByKey()) {
            if (key == "name" || key == "prefab") continue;
            // The type is tested along with the key; a tag that is not a string falls through to
            // the wrong-type message below.
            if (key == "tag" && value.isString()) {
                object->setTag(std::string(value.string()));
            } else if (key == "active" && value.isBoolean()) {
                object->setActive(value.boolean());
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Result<Vec3> v = readVec3(value, vec3Kind(key));
                if (!v)
                    fail(path, "", key, v.error());
                else if (key == "position")
                    object->transform().setLocalPosition(*v);
                else if (key == "rotation")
                    object->transform().setLocalEulerAngles(*v);
                else
                    object->transform().setLocalScale(*v);
            } else if (key == "components" && value.isArray()) {
                // The scope is the outer one again, so an extra component's paths are resolved
                // outside the prefab, and it joins those the root already has.
                for (JsonValue c : value.elements()) buildComponent(*object, c, place);
            } else if (key == "children" && value.isArray()) {
                for (JsonValue c : value.elements())
                    if (auto child = buildObject(c, &place)) object->addChild(std::move(child));
            } else if (key == "overrides" && value.isObject()) {
                addOverrides(*object, path, value);
            } else if (key == "tag" || key == "active" || key == "position" || key == "rotation" ||
                       key == "scale" || key == "components" || key == "children" ||
                       key == "overrides") {
                // Reached by a known field whose value failed the type test in its branch above,
                // which keeps it apart from an unknown field.
                fail(path, "", key, "has the wrong type for a prefab instance");
            } else {
                fail(path, "", key,
                     "unknown field of a prefab instance (expected name, prefab, tag, active, "
                     "position, rotation, scale, overrides, components, children)");
            }
        }
        return object;
    }

    // Queues the overrides without applying them, as their values may name objects that do not
    // exist yet. Targets are looked up at once, in the tree of this instance.
    void addOverrides(GameObject& instance, const std::string& path, JsonValue overrides) {
        for (const auto& [relative, byType] : overrides.membersByKey()) {
            GameObject* target =
                relative.empty() || relative == "." ? &instance : instance.findPath(relative);
            // The path for messages is put together from the instance's full path, since the
            // instance itself may still be unattached and could not tell it.
            std::string targetPath =
                target == &instance ? path : path + "/" + std::string(relative);
            if (!target) {
                fail(path, "", "overrides", "the prefab has no object " + std::string(relative));
                // A bad entry is skipped on its own; the other overrides are still queued.
                continue;
            }
            if (!byType.isObject()) {
                fail(targetPath, "", "overrides", "expected {\"ComponentType\": {fields}}");
                continue;
            }
            for (const auto& [typeName, fields] : byType.membersByKey()) {
                Component* component = target->getComponent(typeName);
                if (!component) {
                    fail(targetPath, typeName, "overrides",
                         "the object has no " + std::string(typeName));
                    continue;
                }
                if (!fields.isObject()) {
                    fail(targetPath, typeName, "overrides", "expected an object of fields");
                    continue;
                }
                // Keeps the scope outside the prefab, so a path in an override starts where the
                // instance's file says and not at the prefab's root.
                pending_.push_back({component, fields, false, scope_, true, targetPath});
            }
        }
    }

    // object: a root or attached to its parent, as every object is once the tree is built; its
    // path is read from the tree for a message.
    void buildComponent(GameObject& object, JsonValue node, const Place& place) {
        const JsonValue typeValue = node.find("type");
        if (!typeValue.isString()) {
            fail(place.path(), "", "type", "expected a component with a \"type\" string");
            return;
        }
        const std::string_view typeName = typeValue.string();
        const TypeInfo* type = types_.find(typeName);
        if (!type) {
            fail(place.path(), typeName, "type", "unknown component type " + shownText(typeName));
            return;
        }
        // The component is created and attached at once but keeps its default values until
        // applyFields. Other fields can already find it on its object by then.
        Component& component = object.addComponent(type->create());
        pending_.push_back({&component, node, false, scope_, false, {}});
    }

    // Finds an object by its path in the current scope, or gives null. It is meant for the field
    // pass, when the roots are complete and each prefab scope in use has its root.
    GameObject* resolvePath(std::string_view path) const {
        if (GameObject* root = scope_->root)
            return path.empty() || path == "." ? root : root->findPath(path);
        size_t slash = path.find('/');
        // For "Street/Car1/Door" the slash is at 6: the root's name is "Street" and "Car1/Door" is
        // searched below it. Without a slash, the whole path is the root's name.
        std::string_view rootName = path.substr(0, slash);
        for (auto& root : result_.roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root.get();
            // When nothing is found, the search goes on with the next root of the same name. A
            // path that is only a root's name takes the first match.
            if (GameObject* found = root->findPath(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // Parses one scalar of the field's kind into out, or fails with what is wrong.
    Status parseScalar(const FieldInfo& field, JsonValue value, FieldScalar& out) {
        switch (field.kind) {
        case FieldKind::Bool:
            if (!value.isBoolean()) return lifesim::fail("expected true or false");
            out = value.boolean();
            return {};
        case FieldKind::Int: {
            // Tested apart from the range, so that only an integer that is too large or too small
            // is echoed in the message.
            if (!value.isInteger()) return lifesim::fail("expected a 32-bit integer");
            std::optional<int> n = readInt32(value);
            if (!n)
                return lifesim::fail("expected a 32-bit integer, found " +
                                     shownText(jsonText(value)));
            out = *n;
            return {};
        }
        case FieldKind::Float:
            if (!isFloat(value)) return lifesim::fail("expected a number that fits a float");
            out = value.floatNumber();
            return {};
        case FieldKind::String:
            if (!value.isString()) return lifesim::fail("expected a string");
            out = std::string(value.string());
            return {};
        case FieldKind::Vec3: {
            // A vector in a component counts as a place, so its three numbers are held to the
            // world's extent whatever the field means.
            Result<Vec3> v = readVec3(value);
            if (!v) return v.status();
            out = *v;
            return {};
        }
        case FieldKind::Color: {
            if (!value.isArray() || (value.size() != 3 && value.size() != 4))
                return lifesim::fail(std::string("expected ") +
                                     std::string(fieldKindName(field.kind)));
            // Alpha starts at 1, so a colour of three numbers is opaque: [1, 0.5, 0] becomes (1,
            // 0.5, 0, 1).
            float c[4] = {1, 1, 1, 1};
            size_t i = 0;
            for (JsonValue channel : value.elements()) {
                if (!channel.isNumber() || channel.number() < 0 || channel.number() > 1)
                    return lifesim::fail(std::string("expected ") +
                                         std::string(fieldKindName(field.kind)));
                c[i++] = channel.floatNumber();
            }
            out = Color{c[0], c[1], c[2], c[3]};
            return {};
        }
        case FieldKind::Key: {
            std::optional<KeyCode> key;
            if (value.isString()) key = parseKey(value.string());
            // Covers both a value that is not a string and a string that names no key.
            if (!key)
                return lifesim::fail("expected a key name such as \"Alpha7\", found " +
                                     shownText(jsonText(value)));
            out = *key;
            return {};
        }
        case FieldKind::Object:
        // A component field also receives the object at the path; whether that object has the
        // component is not looked at here.
        case FieldKind::Component: {
            if (value.isNull()) {
                // The cast tells which kind of pointer is null, as FieldScalar holds both object
                // and asset pointers.
                out = static_cast<GameObject*>(nullptr);
                return {};
            }
            if (!value.isString()) return lifesim::fail("expected an object path or null");
            GameObject* target = resolvePath(value.string());
            if (!target) return lifesim::fail("no object at path " + shownText(value.string()));
            out = target;
            return {};
        }
        case FieldKind::Asset: {
            if (value.isNull()) {
                out = static_cast<Asset*>(nullptr);
                return {};
            }
            if (!value.isString()) return lifesim::fail("expected an asset name or null");
            // Without a registry, any asset name counts as not found, while null is still
            // accepted.
            Asset* asset = assets_ ? assets_->find(field.refType, value.string()) : nullptr;
            if (!asset)
                return lifesim::fail("no " + field.refType + " asset named " +
                                     shownText(value.string()));
            out = asset;
            return {};
        }
        case FieldKind::Call: return parseCall(value, out);
        case FieldKind::Curve: return parseCurve(value, out);
        }
        // The cases above all return, so only a kind with no case of its own gets here.
        return lifesim::fail("unsupported field");
    }

    // {"key": KEY}: the text of the key in the language shown now; or a string, the text itself.
    Status parseShownText(JsonValue value, FieldScalar& out, TextBinding& binding) {
        // The entry is added before anything can fail, for two reasons: the caller reads the last
        // entry even after an error, and the entries must line up one to one with the items of a
        // list.
        binding.entries.push_back({});
        if (value.isString()) {
            binding.entries.back().value = std::string(value.string());
            out = binding.entries.back().value;
            return {};
        }
        const JsonValue key = value.find("key");
        const JsonValue args = value.find("args");
        // The size must match exactly: one member with "key" alone, two with "args". Any other
        // member therefore makes the value fail.
        if (!value.isObject() || value.size() != (args ? 2u : 1u) || !key.isString())
            return lifesim::fail("expected a text, or {\"key\": KEY} naming one in the language "
                                 "table (with \"args\", a list of texts for its {0}, {1}...)");
        std::vector<std::string> filled;
        if (args) {
            if (!args.isArray()) return lifesim::fail("args: expected a list of texts");
            for (JsonValue arg : args.elements()) {
                if (!arg.isString()) return lifesim::fail("args: expected a list of texts");
                filled.emplace_back(arg.string());
            }
        }
        Texts& texts = engine_.texts();
        if (!texts.has(key.string()))
            return lifesim::fail("no text for the key " + shownText(key.string()) +
                                 " in the language table (" + texts.language() + ")");
        // The views point into the filled list, so this must come before the list is moved into
        // the binding below.
        out = fillArguments(texts.text(key.string()),
                            std::vector<std::string_view>(filled.begin(), filled.end()));
        // Keeps the key and its arguments and not the finished text, and marks the entry as coming
        // from the table.
        binding.entries.back() = {true, std::string(key.string()), std::move(filled)};
        return {};
    }

    // Reads a call on another object's component. The target, the type, the operation and the
    // argument are all settled here, so a wrong name shows up while loading and not when the call
    // is made.
    Status parseCall(JsonValue value, FieldScalar& out) {
        if (!value.isObject())
            return lifesim::fail(std::string("expected ") +
                                 std::string(fieldKindName(FieldKind::Call)));
        for (const JsonMember& member : value.membersByKey())
            if (member.key != "target" && member.key != "component" && member.key != "operation" &&
                member.key != "argument")
                return lifesim::fail("unknown key " + shownText(member.key) + " in a call");
        const JsonValue target = value.find("target");
        const JsonValue component = value.find("component");
        const JsonValue operation = value.find("operation");
        if (!target.isString())
            return lifesim::fail("a call needs \"target\": the path of an object");
        if (!component.isString())
            return lifesim::fail("a call needs \"component\": a component type");
        if (!operation.isString())
            return lifesim::fail("a call needs \"operation\": an operation name");
        const std::string_view targetPath = target.string();
        const std::string_view typeName = component.string();
        const std::string opName(operation.string());
        OperationCall call;
        call.target = resolvePath(targetPath);
        if (!call.target) return lifesim::fail("no object at path " + shownText(targetPath));
        call.type = types_.find(typeName);
        if (!call.type) return lifesim::fail("unknown component type " + shownText(typeName));
        // A known type is not enough: the target must already have such a component. All
        // components are attached before fields are read, so their order in the document does not
        // matter.
        if (!call.target->getComponent(typeName))
            return lifesim::fail("object " + shownText(targetPath) + " has no " +
                                 shownText(typeName));
        call.operation = call.type->findOperation(opName);
        if (!call.operation)
            return lifesim::fail(std::string(typeName) + " has no operation " + shownText(opName));
        const JsonValue argument = value.find("argument");
        // True when exactly one of the two holds, so it catches both a missing argument and one
        // the operation does not take.
        if (call.operation->takesInt != bool(argument))
            return lifesim::fail(opName + (call.operation->takesInt
                                               ? " takes an integer \"argument\""
                                               : " takes no argument"));
        if (argument) {
            std::optional<int> n = readInt32(argument);
            if (!n) return lifesim::fail("the argument of " + opName + " must be a 32-bit integer");
            call.argument = *n;
        }
        out = call;
        return {};
    }

    // {"keys": [[time, value, inTangent, outTangent] or [time, value], ...], "linear": bool}
    static Status parseCurve(JsonValue value, FieldScalar& out) {
        const std::string expected = "expected " + std::string(fieldKindName(FieldKind::Curve));
        if (!value.isObject()) return lifesim::fail(expected);
        for (const JsonMember& member : value.membersByKey())
            if (member.key != "keys" && member.key != "linear")
                return lifesim::fail("unknown key " + shownText(member.key) + " in a curve");
        const JsonValue keys = value.find("keys");
        if (!keys.isArray()) return lifesim::fail("a curve needs \"keys\": an array of keys");
        AnimationCurve curve;
        // Optional: when it is left out, the curve keeps its default.
        if (const JsonValue linear = value.find("linear")) {
            if (!linear.isBoolean())
                return lifesim::fail("the curve's \"linear\" must be true or false");
            curve.linear = linear.boolean();
        }
        for (JsonValue k : keys.elements()) {
            // The number of keys stored so far is the index of this one, counted from 0.
            std::string where = "key " + std::to_string(curve.keys.size()) + " of the curve";
            // Settles the length before the loop, which breaks at once if it is wrong. Without
            // that, a longer array would write past the end of n.
            bool numbers = k.isArray() && (k.size() == 2 || k.size() == 4);
            float n[4] = {0, 0, 0, 0};
            size_t i = 0;
            for (JsonValue number : k.elements()) {
                if (!numbers) break;
                numbers = isFloat(number);
                n[i++] = number.floatNumber();
            }
            if (!numbers)
                return lifesim::fail(
                    where + ": expected [time, value, inTangent, outTangent] or [time, value]");
            // A key of two numbers keeps the default tangents of CurveKey.
            CurveKey key{n[0], n[1]};
            if (k.size() == 4) {
                key.inTangent = n[2];
                key.outTangent = n[3];
            }
            // Compares the times as floats, in which form they are stored. 16777216 and 16777217
            // differ as written but become the same float, so the second is refused.
            if (!curve.keys.empty() && !(key.time > curve.keys.back().time))
                return lifesim::fail(where + ": its time " + shownText(jsonText(k[0])) +
                                     " must be later than the key before it");
            curve.keys.push_back(key);
        }
        out = std::move(curve);
        return {};
    }

    // Only a component whose own fields are all good is checked: one mistake, one line.
    void runCheck(const PendingComponent& pending) {
        scope_ = pending.scope;
        const TypeInfo& type = pending.component->typeInfo();
        // Values that failed to parse were not assigned, so a check would complain about defaults
        // the document did not ask for.
        if (!type.check || pending.fieldErrors) return;
        Status checked = type.check(*pending.component);
        if (!checked) fail(pending.objectPath(), type.name, "", checked.error());
    }

    // Fills in one pending entry. Good fields are assigned even when others are bad, and the entry
    // remembers whether anything failed.
    void applyFields(PendingComponent& pending) {
        scope_ = pending.scope;
        Component& component = *pending.component;
        size_t errorsBefore = result_.errors.size();
        const TypeInfo& type = component.typeInfo();
        for (const auto& [key, value] : pending.fields.membersByKey()) {
            // In a component "type" was used to create it. An override has no use for it, so there
            // it goes on and is looked up like any other field.
            if (key == "type" && !pending.isOverride) continue;
            // Handled here for all components alike, before the type's own fields. A type that
            // declared a field of this name would not receive it.
            if (key == "enabled") {
                if (value.isBoolean())
                    component.setEnabled(value.boolean());
                else
                    fail(pending.objectPath(), type.name, key, "expected true or false");
                continue;
            }
            const FieldInfo* field = type.findField(key);
            if (!field) {
                std::string known;
                // Lists the fields the type does have, so a misspelt name can be put right from
                // the message alone.
                for (auto& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
                fail(pending.objectPath(), type.name, key,
                     "unknown field" + (known.empty()
                                            ? std::string(" (") + type.name + " has no fields)"
                                            : " (expected one of: " + known + ")"));
                continue;
            }
            FieldValue parsed;
            Status read;
            TextBinding texts{&component, field, {}};
            // Becomes true once any entry comes from the language table; a field with plain texts
            // only needs no binding.
            bool keyed = false;
            // A shown text's entry is a key of the language table or a text as it is.
            auto parseEntry = [&](JsonValue entry, FieldScalar& out) {
                if (!field->shown) return parseScalar(*field, entry, out);
                Status shown = parseShownText(entry, out, texts);
                // Reads the last entry even if parsing failed, which works because parseShownText
                // adds it first.
                keyed = keyed || texts.entries.back().isKey;
                return shown;
            };
            if (field->list) {
                if (!value.isArray()) {
                    read = lifesim::fail("expected an array, each entry " +
                                         std::string(fieldKindName(field->kind)));
                } else {
                    // Sized in advance, one slot for each entry, so each is parsed straight into
                    // its place.
                    std::vector<FieldScalar> items(value.size());
                    size_t i = 0;
                    for (JsonValue entry : value.elements()) {
                        if (Status item = parseEntry(entry, items[i]); !item) {
                            // The first bad entry ends the list. What was parsed so far is moved
                            // on but not assigned, because the status is now an error.
                            read =
                                lifesim::fail("entry " + std::to_string(i) + ": " + item.error());
                            break;
                        }
                        ++i;
                    }
                    parsed = std::move(items);
                }
            } else {
                FieldScalar scalar;
                read = parseEntry(value, scalar);
                parsed = std::move(scalar);
            }
            // Assigns only what parsed well. The assignment can refuse the value too, and its
            // reason is reported in the same way.
            if (read) read = field->assign(component, parsed);
            if (!read)
                fail(pending.objectPath(), type.name, key, read.error());
            else if (keyed)
                result_.texts.push_back(std::move(texts));
        }
        // Compares counts, so any message added above marks the entry, including one about
        // "enabled" or an unknown field.
        pending.fieldErrors = result_.errors.size() != errorsBefore;
    }

    // The document, engine, types and prefab source are held by reference and must outlive the
    // builder.
    const SceneDocument& doc_;
    Engine& engine_;
    const TypeRegistry& types_;
    const AssetRegistry* assets_;
    const PrefabSource& prefabs_;
    std::deque<Scope> scopes_; // a deque: pending components keep pointers into it
    // The scope in force. It moves into a prefab and back while the tree is built, and the later
    // passes set it for each entry or object. It is not null once the constructor has run.
    const Scope* scope_;
    BuiltScene result_;
    std::vector<PendingComponent> pending_;
    std::size_t objectCount_ = 0;
    // Used only to label messages about the extent. The keys are addresses, so it holds good only
    // while the objects live.
    std::unordered_map<const GameObject*, const Scope*> builtIn_;
};

} // namespace

BuiltScene buildScene(const SceneDocument& document, Engine& engine, const TypeRegistry& types,
                      const AssetRegistry* assets, const PrefabSource& prefabs) {
    // A fresh builder for each call, so no state carries over from one scene to the next.
    return Builder(document, engine, types, assets, prefabs).build();
}

} // namespace lifesim
