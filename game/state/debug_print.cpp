// The debug print.
#include "game/state/debug_print.h"

#include <cstdarg>
#include <cstdio>

#include "platform/engine.h"

// Formats into a stack buffer and sends that on; if vsnprintf reports an error, an empty string is
// sent instead.
void DebugPrint(const char* format, ...) {
  char buffer[kDebugPrintBufferSize];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) {
    buffer[0] = '\0';
  }
  DebugOutput(buffer);
}
