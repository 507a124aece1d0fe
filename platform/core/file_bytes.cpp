// Reading a whole media file into memory, with a size cap.
#include "platform/core/file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>

bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > maxBytes) {
    return false;
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return !stream.bad();
}
