#include "engine/scene_loader.h"

#include "engine/asset_registry.h"
#include "engine/component_access.h"
#include "engine/data_limits.h"
#include "engine/shown_text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace lifesim {

namespace {

using nlohmann::json;

// Where the objects being built come from: the scene file, or a prefab placed in it. A prefab's
// own references resolve below the object that instances it; the scene's from the scene's roots.
struct Scope {
    std::string label;              // for messages: the file, and where a prefab was placed
    GameObject* root = nullptr;     // the prefab's instance; none for the scene itself
    std::vector<std::string> chain; // the prefabs being built, outermost first
};

struct PendingComponent {
    Component* component;
    const json* fields;
    std::string objectPath;
    bool fieldErrors = false;
    const Scope* scope = nullptr;
    bool isOverride = false; // an instance's override: fields only, no "type"
};

// Prefabs inside prefabs go at most this deep.
constexpr size_t kMaxPrefabDepth = 8;

class Builder {
public:
    Builder(const SceneDocument& doc, Engine& engine, const TypeRegistry& types,
            const AssetRegistry* assets, const PrefabSource& prefabs)
        : doc_(doc), engine_(engine), types_(types), assets_(assets), prefabs_(prefabs) {
        scopes_.push_back({doc_.label, nullptr, {}});
        scope_ = &scopes_.back();
    }

    BuiltScene build() {
        const json& root = doc_.json;
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            fail("", "", "objects", "expected an array of objects");
            return std::move(result_);
        }
        for (auto& [key, value] : root.items())
            if (key != "objects") fail("", "", key, "unknown field (expected objects)");
        for (const json& object : root["objects"])
            if (auto built = buildObject(object, "")) result_.roots.push_back(std::move(built));
        for (PendingComponent& pending : pending_) applyFields(pending);
        for (PendingComponent& pending : pending_)
            if (!pending.isOverride) runCheck(pending);
        if (!result_.ok()) result_.roots.clear();
        return std::move(result_);
    }

private:
    void fail(const std::string& objectPath, const std::string& component, const std::string& field,
              const std::string& what) {
        std::string message = scope_->label + ":";
        if (!objectPath.empty()) message += " object " + shownText(objectPath) + ",";
        if (!component.empty()) message += " component " + shownText(component) + ",";
        if (!field.empty()) message += " field " + shownText(field) + ":";
        // Echoed values inside what are cut where they are put in; this keeps one line.
        result_.errors.push_back(message + " " + escapeControlCharacters(what));
    }

    // A number that a float can hold: a larger one has no float to become.
    static bool isFloat(const json& n) {
        return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
    }

    // A whole number in the range of a 32-bit integer. Checked on the number as written: an
    // unsigned one beyond a signed 64-bit integer would wrap around if read as one.
    static std::optional<int> readInt32(const json& n) {
        if (n.is_number_unsigned()) {
            auto u = n.get<unsigned long long>();
            if (u > (unsigned long long)std::numeric_limits<int>::max()) return std::nullopt;
            return int(u);
        }
        if (!n.is_number_integer()) return std::nullopt;
        auto i = n.get<long long>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(i);
    }

    static bool readVec3(const json& value, Vec3& out) {
        if (!value.is_array() || value.size() != 3) return false;
        for (auto& n : value)
            if (!isFloat(n)) return false;
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        return true;
    }

    // nameOverride: the name of the prefab instance whose root this node is.
    std::unique_ptr<GameObject> buildObject(const json& node, const std::string& parentPath,
                                            const std::string* nameOverride = nullptr) {
        if (++objectCount_ > limits::kSceneObjects) {
            if (objectCount_ == limits::kSceneObjects + 1)
                fail("", "", "",
                     "more than " + std::to_string(limits::kSceneObjects) +
                         " objects (the limit of a scene)");
            return nullptr;
        }
        if (node.is_object() && node.contains("prefab"))
            return buildPrefabInstance(node, parentPath, nameOverride);
        if (!node.is_object()) {
            fail(parentPath, "", "children", "expected an object");
            return nullptr;
        }
        std::optional<std::string> named = nameOf(node, parentPath);
        if (!named) return nullptr;
        std::string name = nameOverride ? *nameOverride : *named;
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        auto object = std::make_unique<GameObject>(engine_, name);
        for (auto& [key, value] : node.items()) {
            if (key == "name") continue;
            Vec3 v;
            if (key == "tag") {
                if (value.is_string())
                    object->setTag(value.get<std::string>());
                else
                    fail(path, "", key, "expected a string");
            } else if (key == "active") {
                if (value.is_boolean())
                    object->setActive(value.get<bool>());
                else
                    fail(path, "", key, "expected true or false");
            } else if (key == "position") {
                if (readVec3(value, v))
                    object->transform().setLocalPosition(v);
                else
                    fail(path, "", key, "expected an array of three numbers");
            } else if (key == "rotation") {
                if (readVec3(value, v))
                    object->transform().setLocalEulerAngles(v);
                else
                    fail(path, "", key, "expected an array of three numbers (Euler degrees)");
            } else if (key == "scale") {
                if (readVec3(value, v))
                    object->transform().setLocalScale(v);
                else
                    fail(path, "", key, "expected an array of three numbers");
            } else if (key == "components") {
                if (!value.is_array())
                    fail(path, "", key, "expected an array of components");
                else
                    for (const json& c : value) buildComponent(*object, c, path);
            } else if (key == "children") {
                if (!value.is_array())
                    fail(path, "", key, "expected an array of objects");
                else
                    for (const json& c : value)
                        if (auto child = buildObject(c, path)) object->addChild(std::move(child));
            } else {
                fail(path, "", key,
                     "unknown field (expected name, tag, active, position, rotation, scale, "
                     "components, children)");
            }
        }
        return object;
    }

    // The object's name, checked; nullopt (and the error) when it has none or a bad one.
    std::optional<std::string> nameOf(const json& node, const std::string& parentPath) {
        if (!node.contains("name") || !node["name"].is_string() ||
            node["name"].get<std::string>().empty()) {
            fail(parentPath.empty() ? "(a root object)" : parentPath + "/(a child)", "", "name",
                 "expected a non-empty string");
            return std::nullopt;
        }
        std::string name = node["name"].get<std::string>();
        if (name.find('/') != std::string::npos) {
            fail(parentPath.empty() ? name : parentPath + "/" + name, "", "name",
                 "must not contain '/'");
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
    std::unique_ptr<GameObject> buildPrefabInstance(const json& node, const std::string& parentPath,
                                                    const std::string* nameOverride) {
        std::optional<std::string> named = nameOf(node, parentPath);
        if (!named) return nullptr;
        std::string name = nameOverride ? *nameOverride : *named;
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const json& prefabName = node["prefab"];
        if (!prefabName.is_string()) {
            fail(path, "", "prefab", "expected the name of a prefab file (data/prefabs/NAME.json)");
            return nullptr;
        }
        std::string prefab = prefabName.get<std::string>();
        if (scope_->chain.size() >= kMaxPrefabDepth) {
            fail(path, "", "prefab",
                 "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
            return nullptr;
        }
        if (std::find(scope_->chain.begin(), scope_->chain.end(), prefab) != scope_->chain.end()) {
            fail(path, "", "prefab", "prefab " + prefab + " contains itself");
            return nullptr;
        }
        std::string error = "this scene cannot use prefabs";
        const SceneDocument* doc = prefabs_ ? prefabs_(prefab, error) : nullptr;
        if (!doc) {
            fail(path, "", "prefab", error);
            return nullptr;
        }
        if (!doc->json.is_object() || !doc->json.contains("object") ||
            !doc->json["object"].is_object() || doc->json.size() != 1) {
            fail(path, "", "prefab", doc->label + ": expected {\"object\": {...}}, one object");
            return nullptr;
        }

        const Scope* outer = scope_;
        Scope inner{doc->label + " (prefab placed at " + path + " in " + outer->label + ")",
                    nullptr, outer->chain};
        inner.chain.push_back(prefab);
        scopes_.push_back(std::move(inner));
        Scope& innerScope = scopes_.back();
        scope_ = &innerScope;
        std::unique_ptr<GameObject> object = buildObject(doc->json["object"], parentPath, &name);
        scope_ = outer;
        if (!object) return nullptr;
        innerScope.root = object.get();

        Vec3 v;
        for (auto& [key, value] : node.items()) {
            if (key == "name" || key == "prefab") continue;
            if (key == "tag" && value.is_string()) {
                object->setTag(value.get<std::string>());
            } else if (key == "active" && value.is_boolean()) {
                object->setActive(value.get<bool>());
            } else if (key == "position" && readVec3(value, v)) {
                object->transform().setLocalPosition(v);
            } else if (key == "rotation" && readVec3(value, v)) {
                object->transform().setLocalEulerAngles(v);
            } else if (key == "scale" && readVec3(value, v)) {
                object->transform().setLocalScale(v);
            } else if (key == "components" && value.is_array()) {
                for (const json& c : value) buildComponent(*object, c, path);
            } else if (key == "children" && value.is_array()) {
                for (const json& c : value)
                    if (auto child = buildObject(c, path)) object->addChild(std::move(child));
            } else if (key == "overrides" && value.is_object()) {
                addOverrides(*object, path, value);
            } else if (key == "tag" || key == "active" || key == "position" || key == "rotation" ||
                       key == "scale" || key == "components" || key == "children" ||
                       key == "overrides") {
                fail(path, "", key, "has the wrong type for a prefab instance");
            } else {
                fail(path, "", key,
                     "unknown field of a prefab instance (expected name, prefab, tag, active, "
                     "position, rotation, scale, overrides, components, children)");
            }
        }
        return object;
    }

    void addOverrides(GameObject& instance, const std::string& path, const json& overrides) {
        for (auto& [relative, byType] : overrides.items()) {
            GameObject* target =
                relative.empty() || relative == "." ? &instance : instance.findPath(relative);
            std::string targetPath = target == &instance ? path : path + "/" + relative;
            if (!target) {
                fail(path, "", "overrides", "the prefab has no object " + relative);
                continue;
            }
            if (!byType.is_object()) {
                fail(targetPath, "", "overrides", "expected {\"ComponentType\": {fields}}");
                continue;
            }
            for (auto& [typeName, fields] : byType.items()) {
                Component* component = target->getComponent(typeName);
                if (!component) {
                    fail(targetPath, typeName, "overrides", "the object has no " + typeName);
                    continue;
                }
                if (!fields.is_object()) {
                    fail(targetPath, typeName, "overrides", "expected an object of fields");
                    continue;
                }
                pending_.push_back({component, &fields, targetPath, false, scope_, true});
            }
        }
    }

    void buildComponent(GameObject& object, const json& node, const std::string& path) {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            fail(path, "", "type", "expected a component with a \"type\" string");
            return;
        }
        std::string typeName = node["type"].get<std::string>();
        const TypeInfo* type = types_.find(typeName);
        if (!type) {
            fail(path, typeName, "type", "unknown component type " + shownText(typeName));
            return;
        }
        Component& component = object.addComponent(type->create());
        pending_.push_back({&component, &node, path, false, scope_, false});
    }

    GameObject* resolvePath(const std::string& path) const {
        if (GameObject* root = scope_->root)
            return path.empty() || path == "." ? root : root->findPath(path);
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto& root : result_.roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root.get();
            if (GameObject* found = root->findPath(std::string_view(path).substr(slash + 1)))
                return found;
        }
        return nullptr;
    }

    // Parses one scalar of the field's kind; returns an empty string or what is wrong.
    std::string parseScalar(const FieldInfo& field, const json& value, FieldScalar& out) {
        switch (field.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) return "expected true or false";
            out = value.get<bool>();
            return {};
        case FieldKind::Int: {
            if (!value.is_number_integer()) return "expected a 32-bit integer";
            std::optional<int> n = readInt32(value);
            if (!n) return "expected a 32-bit integer, found " + shownText(value.dump());
            out = *n;
            return {};
        }
        case FieldKind::Float:
            if (!isFloat(value)) return "expected a number that fits a float";
            out = value.get<float>();
            return {};
        case FieldKind::String:
            if (!value.is_string()) return "expected a string";
            out = value.get<std::string>();
            return {};
        case FieldKind::Vec3: {
            Vec3 v;
            if (!readVec3(value, v)) return "expected an array of three numbers";
            out = v;
            return {};
        }
        case FieldKind::Color: {
            if (!value.is_array() || (value.size() != 3 && value.size() != 4))
                return std::string("expected ") + std::string(fieldKindName(field.kind));
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_number() || value[i].get<double>() < 0 ||
                    value[i].get<double>() > 1)
                    return std::string("expected ") + std::string(fieldKindName(field.kind));
                c[i] = value[i].get<float>();
            }
            out = Color{c[0], c[1], c[2], c[3]};
            return {};
        }
        case FieldKind::Key: {
            std::optional<KeyCode> key;
            if (value.is_string()) key = parseKey(value.get<std::string>());
            if (!key)
                return "expected a key name such as \"Alpha7\", found " + shownText(value.dump());
            out = *key;
            return {};
        }
        case FieldKind::Object:
        case FieldKind::Component: {
            if (value.is_null()) {
                out = static_cast<GameObject*>(nullptr);
                return {};
            }
            if (!value.is_string()) return "expected an object path or null";
            GameObject* target = resolvePath(value.get<std::string>());
            if (!target) return "no object at path " + shownText(value.get<std::string>());
            out = target;
            return {};
        }
        case FieldKind::Asset: {
            if (value.is_null()) {
                out = static_cast<Asset*>(nullptr);
                return {};
            }
            if (!value.is_string()) return "expected an asset name or null";
            Asset* asset =
                assets_ ? assets_->find(field.refType, value.get<std::string>()) : nullptr;
            if (!asset)
                return "no " + field.refType + " asset named " +
                       shownText(value.get<std::string>());
            out = asset;
            return {};
        }
        case FieldKind::Call: return parseCall(value, out);
        case FieldKind::Curve: return parseCurve(value, out);
        }
        return "unsupported field";
    }

    std::string parseCall(const json& value, FieldScalar& out) {
        if (!value.is_object())
            return std::string("expected ") + std::string(fieldKindName(FieldKind::Call));
        for (auto& [key, item] : value.items())
            if (key != "target" && key != "component" && key != "operation" && key != "argument")
                return "unknown key " + shownText(key) + " in a call";
        if (!value.contains("target") || !value["target"].is_string())
            return "a call needs \"target\": the path of an object";
        if (!value.contains("component") || !value["component"].is_string())
            return "a call needs \"component\": a component type";
        if (!value.contains("operation") || !value["operation"].is_string())
            return "a call needs \"operation\": an operation name";
        std::string targetPath = value["target"].get<std::string>();
        std::string typeName = value["component"].get<std::string>();
        std::string opName = value["operation"].get<std::string>();
        OperationCall call;
        call.target = resolvePath(targetPath);
        if (!call.target) return "no object at path " + shownText(targetPath);
        call.type = types_.find(typeName);
        if (!call.type) return "unknown component type " + shownText(typeName);
        if (!call.target->getComponent(typeName))
            return "object " + shownText(targetPath) + " has no " + shownText(typeName);
        call.operation = call.type->findOperation(opName);
        if (!call.operation) return typeName + " has no operation " + shownText(opName);
        bool hasArgument = value.contains("argument");
        if (call.operation->takesInt != hasArgument)
            return opName + (call.operation->takesInt ? " takes an integer \"argument\""
                                                      : " takes no argument");
        if (hasArgument) {
            std::optional<int> argument = readInt32(value["argument"]);
            if (!argument) return "the argument of " + opName + " must be a 32-bit integer";
            call.argument = *argument;
        }
        out = call;
        return {};
    }

    // {"keys": [[time, value, inTangent, outTangent] or [time, value], ...], "linear": bool}
    static std::string parseCurve(const json& value, FieldScalar& out) {
        const std::string expected = "expected " + std::string(fieldKindName(FieldKind::Curve));
        if (!value.is_object()) return expected;
        for (auto& [key, item] : value.items())
            if (key != "keys" && key != "linear")
                return "unknown key " + shownText(key) + " in a curve";
        if (!value.contains("keys") || !value["keys"].is_array())
            return "a curve needs \"keys\": an array of keys";
        AnimationCurve curve;
        if (value.contains("linear")) {
            if (!value["linear"].is_boolean())
                return "the curve's \"linear\" must be true or false";
            curve.linear = value["linear"].get<bool>();
        }
        for (const json& k : value["keys"]) {
            std::string where = "key " + std::to_string(curve.keys.size()) + " of the curve";
            bool numbers = k.is_array() && (k.size() == 2 || k.size() == 4) &&
                           std::all_of(k.begin(), k.end(), isFloat);
            if (!numbers)
                return where + ": expected [time, value, inTangent, outTangent] or [time, value]";
            CurveKey key{k[0].get<float>(), k[1].get<float>()};
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
            }
            if (!curve.keys.empty() && !(key.time > curve.keys.back().time))
                return where + ": its time " + shownText(k[0].dump()) +
                       " must be later than the key before it";
            curve.keys.push_back(key);
        }
        out = std::move(curve);
        return {};
    }

    // Only a component whose own fields are all good is checked: one mistake, one line.
    void runCheck(const PendingComponent& pending) {
        scope_ = pending.scope;
        const TypeInfo& type = pending.component->typeInfo();
        if (!type.check || pending.fieldErrors) return;
        Status checked = type.check(*pending.component);
        if (!checked) fail(pending.objectPath, type.name, "", checked.error());
    }

    void applyFields(PendingComponent& pending) {
        scope_ = pending.scope;
        Component& component = *pending.component;
        size_t errorsBefore = result_.errors.size();
        const TypeInfo& type = component.typeInfo();
        for (auto& [key, value] : pending.fields->items()) {
            if (key == "type" && !pending.isOverride) continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    component.setEnabled(value.get<bool>());
                else
                    fail(pending.objectPath, type.name, key, "expected true or false");
                continue;
            }
            const FieldInfo* field = type.findField(key);
            if (!field) {
                std::string known;
                for (auto& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
                fail(pending.objectPath, type.name, key,
                     "unknown field" + (known.empty()
                                            ? std::string(" (") + type.name + " has no fields)"
                                            : " (expected one of: " + known + ")"));
                continue;
            }
            FieldValue parsed;
            std::string error;
            if (field->list) {
                if (!value.is_array()) {
                    error =
                        "expected an array, each entry " + std::string(fieldKindName(field->kind));
                } else {
                    std::vector<FieldScalar> items(value.size());
                    for (size_t i = 0; i < value.size() && error.empty(); ++i) {
                        error = parseScalar(*field, value[i], items[i]);
                        if (!error.empty()) error = "entry " + std::to_string(i) + ": " + error;
                    }
                    parsed = std::move(items);
                }
            } else {
                FieldScalar scalar;
                error = parseScalar(*field, value, scalar);
                parsed = std::move(scalar);
            }
            if (error.empty()) error = field->assign(component, parsed).error();
            if (!error.empty()) fail(pending.objectPath, type.name, key, error);
        }
        pending.fieldErrors = result_.errors.size() != errorsBefore;
    }

    const SceneDocument& doc_;
    Engine& engine_;
    const TypeRegistry& types_;
    const AssetRegistry* assets_;
    const PrefabSource& prefabs_;
    std::deque<Scope> scopes_; // a deque: pending components keep pointers into it
    const Scope* scope_;
    BuiltScene result_;
    std::vector<PendingComponent> pending_;
    std::size_t objectCount_ = 0;
};

} // namespace

BuiltScene buildScene(const SceneDocument& document, Engine& engine, const TypeRegistry& types,
                      const AssetRegistry* assets, const PrefabSource& prefabs) {
    return Builder(document, engine, types, assets, prefabs).build();
}

} // namespace lifesim
