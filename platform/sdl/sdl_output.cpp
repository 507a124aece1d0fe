// Debug lines (only when KESTROVAN_DEBUG_OUTPUT=1) and stored messages go to the standard error stream.
#include <cstdio>

#include "platform/core/device.h"
#include "platform/sdl/sdl_switches.h"

// The debugger channel has no reader in a player's terminal: it is shown only on request.
void DeviceDebugOutput(const char* text) {
  if (text == nullptr || !SwitchOn(kDebugOutputSwitch))
    return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void DeviceMessageStored(const char* message, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", message != nullptr ? message : "");
}
