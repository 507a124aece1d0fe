// The one model of engine state: every resource table and setting both device back ends read.
#include "platform/core/engine_state.h"

#include "platform/core/load_failures.h"
#include "platform/core/model_cache.h"
#include "platform/core/model_textures.h"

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
  ForgetSharedModels();
  ForgetModelTextures();
  ForgetLoadFailures();
}
