// Latin-1 narrowing and the 64-bit decimal parse.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "diagnostics/text_conversion.h"

namespace diagnostics {
namespace {

// Table tests for two conversions: NarrowToLatin1, which copies UTF-16 text into a fixed char
// buffer, and ParseDecimal64, which reads a leading decimal number. Neither reports an error: the
// first shortens the text, and the second gives 0 or the nearest limit.
constexpr std::size_t kBufferSize = 8;
constexpr char kStale = '#';

// The length of expected is also the return value wanted, as the terminator is not counted.
struct NarrowCase {
  const char* label;
  std::u16string text;
  std::string expected;
};

TEST(NarrowToLatin1, CutsAtTheBufferAndBeforeTheFirstWideUnit) {
  // A buffer of 8 leaves room for 7 characters. The text with U+0000 is built with an explicit
  // length, or it would end at the zero. The \xE9 literal is split because a following b would be
  // taken as another hex digit.
  const NarrowCase cases[] = {
      {"short text whole", u"abc", "abc"},
      {"size - 1 units whole", u"abcdefg", "abcdefg"},
      {"size units lose the last", u"abcdefgh", "abcdefg"},
      {"twice the size", u"abcdefghijklmnop", "abcdefg"},
      {"Latin-1 unit as its byte", u"a\u00E9b",
       "a\xE9"
       "b"},
      {"U+00FF is still narrow", u"\u00FF", "\xFF"},
      {"U+0100 ends the copy", u"ab\u0100cd", "ab"},
      {"a surrogate pair ends the copy", u"ab\xD83D\xDE00z", "ab"},
      {"a unit above U+00FF first", u"\u3042abc", ""},
      {"embedded U+0000 ends the text", std::u16string(u"ab\0cd", 5), "ab"},
      {"empty", u"", ""},
  };
  for (const NarrowCase& c : cases) {
    SCOPED_TRACE(c.label);
    char buffer[kBufferSize];
    // Refilled for each case, so that untouched bytes can be told from written ones.
    std::fill(std::begin(buffer), std::end(buffer), kStale);
    const std::size_t written = NarrowToLatin1(c.text.c_str(), buffer, kBufferSize);
    EXPECT_EQ(written, c.expected.size());
    // The terminator stands where the copy stopped, so no stale byte follows the text.
    EXPECT_EQ(std::string(buffer), c.expected);
    // Bytes beyond the terminator must be left as they were: after "abc" the terminator is at 3,
    // and 4 to 7 still hold the fill.
    for (std::size_t i = c.expected.size() + 1; i < kBufferSize; ++i)
      EXPECT_EQ(buffer[i], kStale);
  }
}

TEST(NarrowToLatin1, NullTextAndOneByteBufferGiveEmptyText) {
  char buffer[kBufferSize] = "stale";
  EXPECT_EQ(NarrowToLatin1(nullptr, buffer, kBufferSize), 0u);
  EXPECT_EQ(buffer[0], '\0');
  // A single byte has room for the terminator only, so nothing is copied.
  char one[1] = {kStale};
  EXPECT_EQ(NarrowToLatin1(u"abc", one, 1), 0u);
  EXPECT_EQ(one[0], '\0');
}

struct ParseCase {
  const char16_t* text;
  std::int64_t expected;
};

TEST(ParseDecimal64, ReadsTheLeadingNumberAndSaturates) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Leading white space and one sign are accepted, and reading stops at the first non-digit.
  // Values out of range stick at the limit on their side. Leading zeros do not count towards
  // overflow, so a long run of them still gives 42.
  const ParseCase cases[] = {
      {u"8589934592", 8589934592},
      {u"  -5", -5},
      {u"\t\n\v\f\r 42", 42},
      {u"+7", 7},
      {u"12x", 12},
      {u"x12", 0},
      {u"", 0},
      {u"-", 0},
      {u"- 5", 0},
      {u"\u00A05", 0},       // no-break space is not white space here
      {u"\uFF11\uFF12", 0},  // full-width digits are not digits
      {u"9223372036854775807", kMax},
      {u"9223372036854775808", kMax},
      {u"123456789012345678901234567890", kMax},
      {u"-9223372036854775808", kMin},
      {u"-9223372036854775809", kMin},
      {u"00000000000000000000000000042", 42},
  };
  for (const ParseCase& c : cases) {
    // Narrows each unit just to label a failure.
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    EXPECT_EQ(ParseDecimal64(c.text), c.expected);
  }
  // Kept out of the table because the label above measures the text, which a null pointer does not
  // allow.
  EXPECT_EQ(ParseDecimal64(nullptr), 0);
}

}  // namespace
}  // namespace diagnostics
