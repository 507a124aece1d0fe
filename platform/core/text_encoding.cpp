// Text encodings of names read from media files: UTF-8 validity and code page 932 (Shift-JIS) to UTF-8.
#include "platform/core/text_encoding.h"

#include <iconv.h>

#include <cstdint>

namespace {

// Turns name bytes into UTF-8: bytes that already pass the strict UTF-8 check are returned as they
// are, and others go through iconv as code page 932. A result of nullopt means neither reading
// worked.
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
constexpr std::uint32_t kSurrogateFirst = 0xD800;
constexpr std::uint32_t kSurrogateLast = 0xDFFF;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;

// Lead byte forms: mask, value, sequence length, smallest code point allowed for that length.
struct Utf8LeadForm {
  unsigned char mask;
  unsigned char bits;
  int length;
  std::uint32_t smallest;
};
constexpr Utf8LeadForm kUtf8LeadForms[] = {
    {0x80, 0x00, 1, 0x0},      // 0xxxxxxx
    {0xE0, 0xC0, 2, 0x80},     // 110xxxxx
    {0xF0, 0xE0, 3, 0x800},    // 1110xxxx
    {0xF8, 0xF0, 4, 0x10000},  // 11110xxx
};

constexpr char kCp932Name[] = "CP932";
constexpr char kUtf8Name[] = "UTF-8";
// UTF-8 output is at most 3 bytes per code page 932 byte pair or single byte.
constexpr std::size_t kUtf8BytesPerCp932Byte = 3;

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const Utf8LeadForm* form = nullptr;
    for (const Utf8LeadForm& candidate : kUtf8LeadForms) {
      if ((lead & candidate.mask) == candidate.bits) {
        form = &candidate;
        break;
      }
    }
    // A stray continuation byte such as 0x80 matches no lead form. The length test keeps the loop
    // below from reading past the end when the last sequence is cut short.
    if (form == nullptr || bytes.size() - at < static_cast<std::size_t>(form->length)) {
      return false;
    }
    std::uint32_t code = lead & static_cast<unsigned char>(~form->mask);
    for (int i = 1; i < form->length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if ((next & kContinuationMask) != kContinuationBits) {
        return false;
      }
      // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      code = (code << 6) | (next & static_cast<unsigned char>(~kContinuationMask));
    }
    // The smallest value refuses overlong forms: 0xC0 0x80 decodes to 0, though a two-byte
    // sequence must hold at least 0x80.
    if (code < form->smallest || code > kMaxCodePoint || (code >= kSurrogateFirst && code <= kSurrogateLast)) {
      return false;
    }
    at += form->length;
  }
  return true;
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
  iconv_t converter = iconv_open(kUtf8Name, kCp932Name);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return std::nullopt;
  }
  std::string input(bytes);
  std::string output(input.size() * kUtf8BytesPerCp932Byte, '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1) || inLeft != 0) {
    return std::nullopt;
  }
  // iconv lowers outLeft by the bytes it wrote: 2 input bytes get a 6-byte buffer, and if 3 are
  // used, the string is cut to 3.
  output.resize(output.size() - outLeft);
  return output;
}

std::optional<std::string> Utf8FromFileText(std::string_view bytes) {
  // The order decides ambiguous names: bytes valid in both encodings are kept as UTF-8.
  if (IsValidUtf8(bytes)) {
    return std::string(bytes);
  }
  return Cp932ToUtf8(bytes);
}
