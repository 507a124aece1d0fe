// The order sprites are drawn in: by draw order, then by creation.
#pragma once

#include <vector>

#include "platform/core/engine_state.h"

// Numbers of every existing sprite (shown or not), first drawn first: ascending draw order, equal
// orders in creation order.
std::vector<int> SpritesInDrawOrder(const EngineState& state);
