// The application store of a host that has none: it never answers. The engine hands it out until
// the host provides a real one, so the game can always ask.
#pragma once

#include "platform/purchases/purchases_sdk.h"

namespace lifesim {

PurchasesSdk& unavailablePurchases();

} // namespace lifesim
