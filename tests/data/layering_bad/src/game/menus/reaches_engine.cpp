// A game file that reaches past the platform: the layering check must refuse it.
#include "engine/world.h"
#include "platform/object.h"
