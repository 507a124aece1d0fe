// Debug lines and stored messages go to the standard error stream.
#include <cstdio>

#include "platform/core/device.h"

void DeviceDebugOutput(const char* text) {
  if (text == nullptr)
    return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void DeviceMessageStored(const char* message, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", message != nullptr ? message : "");
}
