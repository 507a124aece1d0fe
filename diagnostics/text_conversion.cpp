// Narrowing of provider texts to Latin-1 bytes and the decimal parse of 64-bit numbers.
#include "diagnostics/text_conversion.h"

#include <limits>

namespace diagnostics {
namespace {

// Turns wide provider texts into bounded byte strings and 64-bit integers. Both functions accept
// null and stop quietly at the first unit they cannot use.
constexpr WCHAR kLastNarrowUnit = 0x00FF;
constexpr int kDecimalBase = 10;

bool IsParseSpace(WCHAR unit) {
  return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}
bool IsDigit(WCHAR unit) {
  return unit >= u'0' && unit <= u'9';
}

}  // namespace

std::size_t NarrowToLatin1(const WCHAR* text, char* destination, std::size_t size) {
  std::size_t written = 0;
  if (text != nullptr) {
    // Keeps one byte for the terminator: with size 4, "abcd" stops after "abc".
    while (written + 1 < size && text[written] != 0 && text[written] <= kLastNarrowUnit) {
      destination[written] = static_cast<char>(static_cast<unsigned char>(text[written]));
      ++written;
    }
  }
  destination[written] = '\0';
  return written;
}

std::int64_t ParseDecimal64(const WCHAR* text) {
  if (text == nullptr)
    return 0;
  while (IsParseSpace(*text))
    ++text;
  const bool negative = *text == u'-';
  if (*text == u'-' || *text == u'+')
    ++text;
  // Accumulate the magnitude negatively, so INT64_MIN is reachable without overflow.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t negatedValue = 0;
  for (; IsDigit(*text); ++text) {
    const int digit = *text - u'0';
    // Tests before multiplying. At -922337203685477580 a digit 8 passes and gives exactly kMin,
    // while 9 raises the limit to -922337203685477579 and saturates.
    if (negatedValue < (kMin + digit) / kDecimalBase)
      return negative ? kMin : kMax;
    negatedValue = negatedValue * kDecimalBase - digit;
  }
  if (negative)
    return negatedValue;
  // Negating kMin would overflow, so an unsigned 9223372036854775808 becomes kMax.
  return negatedValue == kMin ? kMax : -negatedValue;
}

}  // namespace diagnostics
