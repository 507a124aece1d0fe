// Media files whose bytes failed to decode, remembered by what the bytes are.
#include "platform/core/load_failures.h"

#include <string>
#include <unordered_map>

#include "platform/core/decoders/file_bytes.h"

namespace {
// The latest failed bytes of each resolved path.
std::unordered_map<std::string, RefusedContent>& Failures() {
  static std::unordered_map<std::string, RefusedContent> failures;
  return failures;
}
}  // namespace

void RefuseKnownLoadFailure(OpenFile& file) {
  const auto& failures = Failures();
  if (failures.empty())
    return;
  if (const auto found = failures.find(file.Path().native()); found != failures.end())
    file.RefuseContent(found->second);
}

void RememberLoadFailure(const OpenFile& file, MediaFault fault) {
  if (!IsContentFault(fault) || !file.LastRead())
    return;
  Failures()[file.Path().native()] = RefusedContent{*file.LastRead(), fault};
}

void ForgetLoadFailures() {
  Failures().clear();
}
