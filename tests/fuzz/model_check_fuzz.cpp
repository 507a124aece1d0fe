// Fuzz harness: the ".x" structure check, on the raw bytes and on their UTF-8 form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/decoders/model_file_check.h"
#include "platform/core/decoders/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IsWellFormedXFile(bytes);
  if (const std::optional<std::string> utf8 = Utf8FromFileText(bytes)) {
    IsWellFormedXFile(*utf8);
  }
  return 0;
}
