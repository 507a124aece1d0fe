// The one model of engine state: every resource table and setting both device back ends read.
#include "platform/core/engine_state.h"

namespace {
EngineState& StateStorage() {
  static EngineState state;
  return state;
}
}  // namespace

EngineState& Engine() {
  return StateStorage();
}

void ResetEngineState() {
  StateStorage() = EngineState{};
}
