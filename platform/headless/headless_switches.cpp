// The environment switches of the headless back end: it reads none, so none is refused.
#include "platform/engine.h"

std::optional<std::string> RefusedSwitch() {
  return std::nullopt;
}
