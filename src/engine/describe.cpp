/*
 * Looks up fields and operations in type descriptions by name, words the expected form of a value
 * for messages, and runs described operations on components. A stored call finds its component
 * when invoked and then shares runOperation with direct callers.
 */
#include "platform/describe.h"

#include "platform/object.h"

namespace lifesim {

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool: return "a boolean";
    case FieldKind::Int: return "a 32-bit integer";
    case FieldKind::Float: return "a number";
    case FieldKind::String: return "a string";
    case FieldKind::Vec3: return "an array of three numbers";
    case FieldKind::Color: return "an array [r, g, b] or [r, g, b, a] of numbers from 0 to 1";
    case FieldKind::Key: return "a key name such as \"Alpha7\"";
    case FieldKind::Object: return "an object path or null";
    case FieldKind::Component: return "the path of an object carrying the component, or null";
    case FieldKind::Asset: return "an asset name or null";
    case FieldKind::Call:
        return "a call {\"target\": path, \"component\": type, \"operation\": name, "
               "\"argument\": integer when the operation takes one}";
    case FieldKind::Curve:
        return "a curve {\"keys\": [[time, value, inTangent, outTangent] or [time, value], "
               "...], \"linear\": optional true or false}";
    }
    // Reached only by a value outside the listed kinds. Without a default case, compilers can warn
    // when a new kind has no text.
    return "a value";
}

// Returns the first match, or null; the pointer leads into this type's own list.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operationName) const {
    for (auto& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

void runOperation(Component& component, const OperationInfo& operation, int argument) {
    // A sequence is started under the operation's name and does not receive the argument.
    if (operation.isSequence)
        component.startSequence(operation.makeSequence(component), operation.name);
    else
        operation.call(component, argument);
}

bool OperationCall::invoke() const {
    if (!target || !type || !operation) return false;
    // Looked up at each call, so a component that is no longer there gives false. True means the
    // operation was run or started, not that it had an effect.
    Component* component = target->getComponent(type->name);
    if (!component) return false;
    runOperation(*component, *operation, argument);
    return true;
}

} // namespace lifesim
