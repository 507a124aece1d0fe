// The debug print: one formatted line to the debugger output.
#pragma once

constexpr int kDebugPrintBufferSize = 1024;  // bytes, the terminating NUL included

// printf-style formatting into a 1024-byte buffer, then to the debugger output. A longer text
// is cut to 1023 bytes; the buffer is always NUL-terminated.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
