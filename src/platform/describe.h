// How a component type describes itself: its name, its configurable fields and the operations that
// scene data may bind (buttons, animation events, scheduled calls, sequences started by name).
// The scene loader uses this description and nothing else, so a field that is not described cannot
// be set from scene data and a name that is not described is refused.
//
//   class Door : public Component {
//       LIFESIM_COMPONENT(Door)
//   public:
//       float openTime = 1;
//       Ref<Slider> progress;
//       static void describe(Describe<Door>& d) {
//           d.field("openTime", &Door::openTime).field("progress", &Door::progress);
//           d.op("Open", &Door::Open);
//       }
//   };
#pragma once

#include "platform/animation_curve.h"
#include "platform/keys.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/result.h"
#include "platform/sequence.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace lifesim {

class Component;
class GameObject;
class Asset;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Key,
    Object,
    Component,
    Asset,
    Call,
    Curve
};

struct TypeInfo;
struct OperationInfo;

// A bound operation, as a button or an animation event holds it: the target object, the component
// type on it, the operation and, for operations that take one, the constant integer.
struct OperationCall {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    int argument = 0;

    // Runs the operation on the first component of the type on the target; false when the target
    // no longer carries one.
    bool invoke() const;
};

std::string_view fieldKindName(FieldKind kind);

// One scene-data value after the loader has parsed it and resolved its paths and asset names.
using FieldScalar = std::variant<bool, int, float, std::string, Vec3, Color, KeyCode, GameObject*,
                                 Asset*, OperationCall, AnimationCurve>;
using FieldValue = std::variant<FieldScalar, std::vector<FieldScalar>>;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    std::string refType; // component type or asset type that a reference must name
    // A text the game shows (Describe::text): scene data names it by its key in the language
    // table, {"key": "menu.play"}, and the loader fills in the text of the current language.
    bool shown = false;
    // Stores a parsed value, or fails with what is wrong with the value.
    std::function<Status(Component&, const FieldValue&)> assign;
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    bool isSequence = false;
    std::function<void(Component&, int)> call;        // plain operations
    std::function<Sequence(Component&)> makeSequence; // sequences started by name
};

// Runs a described operation of a component, as a button, an animation event or a scheduled call
// does: a sequence operation is started and carries its name; any other is called with argument.
void runOperation(Component& component, const OperationInfo& operation, int argument);

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Run by the loader once every field of the scene is applied: fails with what is wrong with
    // the component where it stands (for example a name that nothing on its object answers).
    std::function<Status(const Component&)> check;

    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view operationName) const;
};

// ---- field codecs: how each supported C++ field type takes a parsed value ----

template <class F> struct FieldCodec; // unsupported field types fail to compile here

template <class F, FieldKind K> struct PlainCodec {
    static constexpr FieldKind kind = K;
    static std::string refType() { return {}; }
    static Status assign(F& field, const FieldScalar& value) {
        field = std::get<F>(value);
        return {};
    }
};

template <> struct FieldCodec<bool> : PlainCodec<bool, FieldKind::Bool> {};
template <> struct FieldCodec<int> : PlainCodec<int, FieldKind::Int> {};
template <> struct FieldCodec<float> : PlainCodec<float, FieldKind::Float> {};
template <> struct FieldCodec<std::string> : PlainCodec<std::string, FieldKind::String> {};
template <> struct FieldCodec<Vec3> : PlainCodec<Vec3, FieldKind::Vec3> {};
template <> struct FieldCodec<Color> : PlainCodec<Color, FieldKind::Color> {};
template <> struct FieldCodec<KeyCode> : PlainCodec<KeyCode, FieldKind::Key> {};
template <> struct FieldCodec<OperationCall> : PlainCodec<OperationCall, FieldKind::Call> {};
template <> struct FieldCodec<AnimationCurve> : PlainCodec<AnimationCurve, FieldKind::Curve> {};

// Defined in object.h, which knows how to look a component up on an object.
template <class T>
requires std::derived_from<T, Component> Status assignComponentRef(Ref<T>& field,
                                                                   GameObject* object);
// Weak references: the way fields refer to other objects and components (platform/ref.h). An
// object reference names any object; a component reference names an object carrying the type.
template <class T> struct FieldCodec<Ref<T>> {
    static constexpr bool isObject = std::is_same_v<T, GameObject>;
    static constexpr FieldKind kind = isObject ? FieldKind::Object : FieldKind::Component;
    static std::string refType() {
        if constexpr (isObject)
            return {};
        else
            return std::string(T::TypeName);
    }
    static Status assign(Ref<T>& field, const FieldScalar& value) {
        if constexpr (isObject) {
            field = std::get<GameObject*>(value);
            return {};
        } else {
            return assignComponentRef(field, std::get<GameObject*>(value));
        }
    }
};

template <class T>
requires std::derived_from<T, Asset>
struct FieldCodec<T*> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string refType() { return std::string(T::AssetType); }
    static Status assign(T*& field, const FieldScalar& value) {
        Asset* asset = std::get<Asset*>(value);
        field = asset ? dynamic_cast<T*>(asset) : nullptr;
        if (asset && !field) return fail("the asset is not a " + refType());
        return {};
    }
};

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class T> class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    // member may belong to a base of T (fields shared by a family of types, such as colliders).
    template <class F, class B>
    requires std::derived_from<T, B> Describe& field(std::string_view name, F B::*member) {
        FieldInfo f;
        f.name = std::string(name);
        if constexpr (IsVector<F>::value) {
            using E = typename F::value_type;
            f.kind = FieldCodec<E>::kind;
            f.list = true;
            f.refType = FieldCodec<E>::refType();
            f.assign = [member](Component& c, const FieldValue& v) -> Status {
                auto& items = std::get<std::vector<FieldScalar>>(v);
                F result(items.size());
                for (size_t i = 0; i < items.size(); ++i) {
                    Status entry = FieldCodec<E>::assign(result[i], items[i]);
                    if (!entry) return fail("entry " + std::to_string(i) + ": " + entry.error());
                }
                static_cast<T&>(c).*member = std::move(result);
                return {};
            };
        } else {
            f.kind = FieldCodec<F>::kind;
            f.refType = FieldCodec<F>::refType();
            f.assign = [member](Component& c, const FieldValue& v) -> Status {
                return FieldCodec<F>::assign(static_cast<T&>(c).*member, std::get<FieldScalar>(v));
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field holding a text the game shows, or a list of them: a string field that scene data
    // may also fill from the language table by key ({"key": "menu.play"}).
    template <class F, class B>
    requires std::derived_from<T, B> &&
        (std::is_same_v<F, std::string> ||
         std::is_same_v<F, std::vector<std::string>>)Describe& text(std::string_view name,
                                                                    F B::*member) {
        field(name, member);
        info_.fields.back().shown = true;
        return *this;
    }

    Describe& op(std::string_view name, void (T::*fn)()) {
        OperationInfo o;
        o.name = std::string(name);
        o.call = [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); };
        info_.operations.push_back(std::move(o));
        return *this;
    }

    Describe& op(std::string_view name, void (T::*fn)(int)) {
        OperationInfo o;
        o.name = std::string(name);
        o.takesInt = true;
        o.call = [fn](Component& c, int argument) { (static_cast<T&>(c).*fn)(argument); };
        info_.operations.push_back(std::move(o));
        return *this;
    }

    // A sequence that can be started by its name; binding it to a button starts it.
    Describe& op(std::string_view name, Sequence (T::*fn)()) {
        OperationInfo o;
        o.name = std::string(name);
        o.isSequence = true;
        o.makeSequence = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
        info_.operations.push_back(std::move(o));
        return *this;
    }

    // A check of the whole component in its place, run once the scene's fields are applied; it
    // fails with what is wrong, and a failed check refuses the scene.
    Describe& check(Status (*fn)(const T&)) {
        info_.check = [fn](const Component& c) { return fn(static_cast<const T&>(c)); };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T> const TypeInfo& typeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = std::string(T::TypeName);
        built.create = [] { return std::unique_ptr<Component>(new T()); };
        Describe<T> describe(built);
        T::describe(describe);
        return built;
    }();
    return info;
}

} // namespace lifesim

// Names a component type and ties it to its description. Put it first in the class body.
#define LIFESIM_COMPONENT(T)                                                                       \
public:                                                                                            \
    static constexpr std::string_view TypeName = #T;                                               \
    const ::lifesim::TypeInfo& typeInfo() const override {                                         \
        return ::lifesim::typeInfoOf<T>();                                                         \
    }                                                                                              \
                                                                                                   \
protected:                                                                                         \
    unsigned frameHooks() const override {                                                         \
        using Plain = void (::lifesim::Component::*)();                                            \
        return (std::is_same_v<decltype(&T::onUpdate), Plain> ? 0u : 1u) |                         \
               (std::is_same_v<decltype(&T::onLateUpdate), Plain> ? 0u : 2u);                      \
    }                                                                                              \
                                                                                                   \
private:
