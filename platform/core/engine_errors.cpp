// The error word and the number checks every engine operation makes before it acts.
#include "platform/core/engine_errors.h"

void LeaveEngineError(int code) {
  EngineState& engine = Engine();
  engine.errorWord = code;
  if (engine.errorRecord != nullptr)
    *engine.errorRecord = code;
  engine.frame.errors.push_back(code);
}
