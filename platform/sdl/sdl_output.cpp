// Debug lines (only when KESTROVAN_DEBUG_OUTPUT=1) and stored messages go to the standard error stream.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/device.h"

namespace {
constexpr const char* kDebugOutputVariable = "KESTROVAN_DEBUG_OUTPUT";

// The debugger channel has no reader in a player's terminal: it is shown only on request.
bool DebugOutputRequested() {
  const char* value = std::getenv(kDebugOutputVariable);
  return value != nullptr && std::strcmp(value, "1") == 0;
}
}  // namespace

void DeviceDebugOutput(const char* text) {
  if (text == nullptr || !DebugOutputRequested())
    return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void DeviceMessageStored(const char* message, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", message != nullptr ? message : "");
}
