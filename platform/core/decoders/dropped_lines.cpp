// Keeps what a library writes to standard error off the terminal, counting it.
#include "platform/core/decoders/dropped_lines.h"

#include <sys/types.h>

namespace {
std::mutex oneAtATime;

ssize_t CountBytes(void* count, const char*, std::size_t size) {
  *static_cast<std::size_t*>(count) += size;
  return static_cast<ssize_t>(size);
}
}  // namespace

DroppedLines::DroppedLines() : lock_(oneAtATime) {
  std::fflush(stderr);
  counter_ = fopencookie(&bytes_, "w", cookie_io_functions_t{nullptr, CountBytes, nullptr, nullptr});
  if (counter_ != nullptr) {
    // The C library lets its standard streams be set like any variable; every library in the
    // process writes through this one.
    terminal_ = stderr;
    stderr = counter_;
  }
}

DroppedLines::~DroppedLines() {
  if (counter_ != nullptr) {
    stderr = terminal_;
    std::fclose(counter_);
  }
}

std::size_t DroppedLines::Bytes() {
  if (counter_ != nullptr)
    std::fflush(counter_);
  return bytes_;
}
