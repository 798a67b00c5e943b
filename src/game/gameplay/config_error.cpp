/*
 * Writes one line with the caller's type, object path and problem; missingField does so only when
 * the field is absent, and then answers true.
 */
#include "game/gameplay/config_error.h"

namespace lifesim {

void reportError(const Component& caller, std::string_view what) {
    caller.log("error: " + caller.typeInfo().name + " on " + caller.gameObject().path() + " " +
               std::string(what));
}

bool missingField(const Component& caller, bool present, std::string_view field) {
    if (present) return false;
    reportError(caller, "has no " + std::string(field) + " set");
    return true;
}

} // namespace lifesim
