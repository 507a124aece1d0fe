// Saves a picture as a PNG file for KESTROVAN_SCREENSHOT: a regular file only, each failure named.
#include "platform/sdl/screenshot_file.h"

#include "platform/core/decoders/png_pixels.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the process's umask

void Report(const char* path, const std::string& why) {
  std::fprintf(stderr, "screenshot \"%s\": %s\n", path, why.c_str());
}

std::string Because(const char* step, int error) {
  return std::string(step) + ": " + std::strerror(error);
}

// Writes every byte; false with errno set when a write fails (one that writes nothing counts).
bool WriteAll(int file, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t written = ::write(file, bytes.data() + at, bytes.size() - at);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = EIO;
      }
      return false;
    }
    at += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WriteScreenshotFile(const char* path, const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::string bytes;
  if (!EncodePngPixels(rgba, width, height, bytes)) {
    Report(path, "the picture could not be encoded");
    return false;
  }
  // A target that is there already is looked at before it is opened: opening a FIFO waits for
  // its reader. O_NONBLOCK covers a FIFO put there in between; fstat then refuses it.
  struct stat target {};
  if (::stat(path, &target) == 0 && !S_ISREG(target.st_mode)) {
    Report(path, "not a regular file");
    return false;
  }
  const int file = ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFileMode);
  if (file < 0) {
    Report(path, Because("cannot open", errno));
    return false;
  }
  if (::fstat(file, &target) != 0 || !S_ISREG(target.st_mode)) {
    ::close(file);
    Report(path, "not a regular file");
    return false;
  }
  if (::ftruncate(file, 0) != 0 || !WriteAll(file, bytes)) {
    const int error = errno;
    static_cast<void>(::ftruncate(file, 0));  // no cut picture left to be taken for a whole one
    ::close(file);
    Report(path, Because("cannot write", error));
    return false;
  }
  if (::close(file) != 0) {
    Report(path, Because("cannot write", errno));
    return false;
  }
  return true;
}
