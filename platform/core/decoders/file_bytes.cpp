// Opening and reading whole media files into memory, with a size cap against hostile or runaway files.
#include "platform/core/decoders/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>

OpenFile::OpenFile(int descriptor, std::filesystem::path path) : descriptor_(descriptor), path_(std::move(path)) {}

OpenFile::~OpenFile() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

// The source is left with descriptor -1, so its destructor closes nothing and the file has one
// owner. The optionals are exchanged because a moved-from optional would still hold a value.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      lastRead_(std::exchange(other.lastRead_, std::nullopt)),
      refused_(std::exchange(other.refused_, std::nullopt)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this test, assigning an object to itself would close its descriptor and then keep the
  // closed number.
  if (this != &other) {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
    lastRead_ = std::exchange(other.lastRead_, std::nullopt);
    refused_ = std::exchange(other.refused_, std::nullopt);
  }
  return *this;
}

MediaFault OpenForReading(const std::filesystem::path& file, OpenFile& opened) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) {
    return errno == ENOENT ? MediaFault::kNotFound : MediaFault::kUnreadable;
  }
  // The assignment closes any file opened held before and drops its last read and refusal. A
  // failed open returns earlier, leaving opened as it was.
  opened = OpenFile(descriptor, file);
  return MediaFault::kNone;
}

MediaFault ReadOpenFile(const OpenFile& file, std::uintmax_t maxBytes, std::string& bytes) {
  // Cleared before the first check, so each early return leaves no stale content behind.
  file.lastRead_.reset();
  struct stat status {};
  if (!file.IsOpen() || ::fstat(file.Descriptor(), &status) != 0) {
    return MediaFault::kUnreadable;
  }
  if (!S_ISREG(status.st_mode)) {
    return MediaFault::kNotRegularFile;
  }
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    return MediaFault::kTooLarge;
  }
  // At most the size fstat gave: a file that shrinks meanwhile reads short, one that grows is cut there.
  bytes.assign(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // The explicit offset leaves the descriptor's own position alone, so each call reads from the
    // start again. If 6 of 10 bytes arrive first, the next turn asks for 4 at offset 6.
    const ssize_t count =
        ::pread(file.Descriptor(), bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return MediaFault::kUnreadable;
    }
    if (count == 0) {
      break;
    }
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  // Recorded ahead of the refusal test, so LastRead is set even when the stored fault is returned.
  // Size and hash must both match for a refusal.
  file.lastRead_ = FileContent{filled, std::hash<std::string_view>{}(bytes)};
  if (file.refused_ && file.refused_->content == *file.lastRead_) {
    return file.refused_->fault;
  }
  return MediaFault::kNone;
}

bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes) {
  OpenFile opened;
  return OpenForReading(file, opened) == MediaFault::kNone &&
         ReadOpenFile(opened, maxBytes, bytes) == MediaFault::kNone;
}
