// Media files that failed to load, remembered until they change.
#include "platform/core/load_failures.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <unordered_map>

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

// The file's stamp now; nullopt when it cannot be read (stat follows links).
std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  struct stat status{};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileStamp{static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
                   static_cast<long long>(status.st_mtim.tv_nsec)};
}
}  // namespace

bool IsKnownLoadFailure(const std::filesystem::path& file) {
  const auto& failures = Failures();
  if (failures.empty()) return false;
  const auto found = failures.find(file.native());
  if (found == failures.end()) return false;
  const std::optional<FileStamp> now = StampOf(file);
  return now && *now == found->second;
}

void RememberLoadFailure(const std::filesystem::path& file) {
  if (const std::optional<FileStamp> now = StampOf(file)) {
    Failures()[file.native()] = *now;
  } else {
    Failures().erase(file.native());
  }
}

void ForgetLoadFailures() {
  Failures().clear();
}
