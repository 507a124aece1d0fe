// Text from outside the program as an error line shows it.
#include "platform/engine.h"

#include <cstddef>

namespace {
constexpr std::size_t kShownBytesMax = 200;  // of one text shown in an error
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7e;
constexpr int kNibbleBits = 4;
constexpr unsigned char kNibbleMask = 0x0f;
}  // namespace

std::string ShownForError(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == kShownBytesMax) {
      shown += "...";
      break;
    }
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\' || byte == '"') {
      shown += '\\';
      shown += static_cast<char>(byte);
    } else if (byte >= kFirstPrintable && byte <= kLastPrintable) {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      shown += kHexDigits[byte >> kNibbleBits];
      shown += kHexDigits[byte & kNibbleMask];
    }
  }
  return shown;
}
