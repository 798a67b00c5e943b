// Climbs out of its layer with a relative include, past the include roots.
#include "../../engine/engine_internals.h"
#include "../menus/reaches_engine.h"
#include "../../../../secrets.h"
