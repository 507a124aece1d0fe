// Reporting a media file that could not be opened or decoded: the one line a player reads about
// it, and the error word the load call leaves.
#include "platform/core/media_fault.h"

#include <cstdio>
#include <string>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_path.h"
#include "platform/core/engine_errors.h"
#include "platform/core/engine_state.h"
#include "platform/core/load_failures.h"

namespace {
void LeaveFaultError(MediaFault fault) {
  LeaveEngineError(IsPathFault(fault) ? kErrorFileMissing : kErrorFileUnreadable);
}
}  // namespace

bool OpenMediaFileOrReport(const char* gamePath, OpenFile& file) {
  const std::string_view path = gamePath != nullptr ? gamePath : "";
  const MediaFault fault = OpenMediaFile(path, file);
  if (fault != MediaFault::kNone) {
    ReportMediaFault(path, fault);
    LeaveFaultError(fault);
    return false;
  }
  RefuseKnownLoadFailure(file);
  return true;
}

bool DecodedOrReported(const char* gamePath, const OpenFile& file, MediaFault fault) {
  if (fault == MediaFault::kNone)
    return true;
  RememberLoadFailure(file, fault);
  ReportMediaFault(gamePath != nullptr ? gamePath : "", fault);
  LeaveFaultError(fault);
  return false;
}

namespace {
bool missingMediaReported = true;  // kept over engine resets, as the media root is
}  // namespace

void SetMissingMediaReported(bool reported) {
  missingMediaReported = reported;
}

void ReportMediaFault(std::string_view gamePath, MediaFault fault) {
  if (fault == MediaFault::kNotFound && !missingMediaReported) {
    return;
  }
  const std::string named = MediaPathAsLookedUp(gamePath);
  const std::string_view why = DescribeMediaFault(fault);
  std::string key = named;
  key.push_back('\0');
  key.append(why);
  if (!Engine().reportedMediaFaults.insert(std::move(key)).second && !IsPassingFault(fault)) {
    return;
  }
  const std::string folder = MediaRoot().string();
  std::fprintf(stderr, "media file \"%s\" (looked for in %s): %.*s\n", named.c_str(), folder.c_str(),
               static_cast<int>(why.size()), why.data());
}
