// Text encodings of names read from media files: UTF-8 validity and code page 932 (Shift-JIS) to UTF-8.
#include "platform/core/decoders/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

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
// Bytes below this are ASCII, the same in UTF-8 and in code page 932.
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr std::uint64_t kHighBitOfEachByte = 0x8080808080808080ull;

// The first byte at or after `at` that is not ASCII (or the end).
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t at) {
  while (bytes.size() - at >= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if ((word & kHighBitOfEachByte) != 0) {
      break;
    }
    at += sizeof word;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < kFirstNonAscii) {
    ++at;
  }
  return at;
}

// Code page 932 lead bytes, in two ranges: each starts a two-byte character.
constexpr unsigned char kCp932LeadFirst = 0x81, kCp932LeadLast = 0x9F;
constexpr unsigned char kCp932UpperLeadFirst = 0xE0, kCp932UpperLeadLast = 0xFC;
bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= kCp932LeadFirst && byte <= kCp932LeadLast) ||
         (byte >= kCp932UpperLeadFirst && byte <= kCp932UpperLeadLast);
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    at = AsciiRunEnd(bytes, at);
    if (at == bytes.size()) {
      break;
    }
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const Utf8LeadForm* form = nullptr;
    for (const Utf8LeadForm& candidate : kUtf8LeadForms) {
      if ((lead & candidate.mask) == candidate.bits) {
        form = &candidate;
        break;
      }
    }
    if (form == nullptr || bytes.size() - at < static_cast<std::size_t>(form->length)) {
      return false;
    }
    std::uint32_t code = lead & static_cast<unsigned char>(~form->mask);
    for (int i = 1; i < form->length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if ((next & kContinuationMask) != kContinuationBits) {
        return false;
      }
      code = (code << 6) | (next & static_cast<unsigned char>(~kContinuationMask));
    }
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
  std::string output;
  output.reserve(bytes.size());
  std::string span;
  std::size_t at = 0;
  bool converted = true;
  while (at < bytes.size() && converted) {
    const std::size_t asciiEnd = AsciiRunEnd(bytes, at);
    output.append(bytes.substr(at, asciiEnd - at));
    at = asciiEnd;
    if (at == bytes.size()) {
      break;
    }
    // Only the characters outside ASCII go through the converter, whole: a lead byte takes its
    // trail byte along, whatever it is.
    std::size_t spanEnd = at;
    while (spanEnd < bytes.size() && static_cast<unsigned char>(bytes[spanEnd]) >= kFirstNonAscii) {
      spanEnd += IsCp932LeadByte(static_cast<unsigned char>(bytes[spanEnd])) ? 2 : 1;
    }
    spanEnd = std::min(spanEnd, bytes.size());
    span.assign(bytes.substr(at, spanEnd - at));
    const std::size_t written = output.size();
    output.resize(written + span.size() * kUtf8BytesPerCp932Byte);
    char* in = span.data();
    std::size_t inLeft = span.size();
    char* out = output.data() + written;
    std::size_t outLeft = output.size() - written;
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    converted = result != static_cast<std::size_t>(-1) && inLeft == 0;
    output.resize(output.size() - outLeft);
    at = spanEnd;
  }
  iconv_close(converter);
  if (!converted) {
    return std::nullopt;
  }
  return output;
}

std::optional<std::string> Utf8FromFileText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    return std::string(bytes);
  }
  return Cp932ToUtf8(bytes);
}
