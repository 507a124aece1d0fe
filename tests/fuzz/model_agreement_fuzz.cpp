// Fuzz harness: the ".x" structure check and the importer agree. A file the check accepts, the
// importer reads without an exception (its own failures included), with the steps the loader uses.
#include <assimp/Importer.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/model_file.h"
#include "platform/core/model_file_check.h"
#include "platform/core/text_encoding.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr char kFormatHint[] = "x";
constexpr std::size_t kFormatOffset = 8;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::size_t kFormatEnd = kFormatOffset + 4;

void CheckAgreement(std::string_view bytes) {
  if (!IsWellFormedXFile(bytes)) {
    return;
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), kModelImportSteps, kFormatHint);
  FuzzCheck(scene != nullptr && importer.GetException() == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckAgreement(bytes);
  // Text that is not UTF-8 reaches the check and the importer converted, as the loader converts it.
  if (bytes.size() > kFormatEnd && bytes.substr(kFormatOffset, kTextFormat.size()) == kTextFormat &&
      !IsValidUtf8(bytes)) {
    if (const std::optional<std::string> utf8 = Cp932ToUtf8(bytes)) {
      CheckAgreement(*utf8);
    }
  }
  return 0;
}
