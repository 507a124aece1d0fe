// Media files that failed to load, remembered until they change.
#include "platform/core/load_failures.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/file_bytes.h"

namespace {

// What identifies one version of a file: its size in bytes and its modification time.
struct FileStamp {
  long long sizeBytes = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

std::unordered_map<std::string, FileStamp>& Failures() {
  static std::unordered_map<std::string, FileStamp> failures;
  return failures;
}

// The opened file's stamp now; nullopt when it cannot be read.
std::optional<FileStamp> StampOf(const OpenFile& file) {
  struct stat status {};
  if (::fstat(file.Descriptor(), &status) != 0)
    return std::nullopt;
  return FileStamp{static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
                   static_cast<long long>(status.st_mtim.tv_nsec)};
}
}  // namespace

bool IsKnownLoadFailure(const OpenFile& file) {
  const auto& failures = Failures();
  if (failures.empty())
    return false;
  const auto found = failures.find(file.Path().native());
  if (found == failures.end())
    return false;
  const std::optional<FileStamp> now = StampOf(file);
  return now && *now == found->second;
}

void RememberLoadFailure(const OpenFile& file) {
  if (const std::optional<FileStamp> now = StampOf(file)) {
    Failures()[file.Path().native()] = *now;
  } else {
    Failures().erase(file.Path().native());
  }
}

void ForgetLoadFailures() {
  Failures().clear();
}
