// Code page 932 conversion: converting only the characters outside ASCII gives what the converter
// gives for the whole text, for every byte pair and for mixed texts.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <random>
#include <string>

#include "platform/core/decoders/text_encoding.h"

namespace {

// The whole text through the converter in one call: the reference.
std::optional<std::string> WholeTextConverted(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string input = bytes;
  std::string output(input.size() * 3, '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
    return std::nullopt;
  }
  output.resize(output.size() - outLeft);
  return output;
}

TEST(TextEncodingTest, EveryBytePairBetweenAsciiConvertsAsTheWholeText) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text = {'a', static_cast<char>(first), static_cast<char>(second), 'z'};
      const std::string cut = {static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(Cp932ToUtf8(text), WholeTextConverted(text)) << first << " " << second;
      ASSERT_EQ(Cp932ToUtf8(cut), WholeTextConverted(cut)) << first << " " << second;
    }
  }
}

TEST(TextEncodingTest, MixedTextsConvertAsTheWholeText) {
  // Mostly ASCII with runs of lead, trail and single bytes, as in model files.
  const std::string alphabet = "ab\\{ ;\n\x81\x82\x95\x9f\xe0\xea\xfc\xfd\xa0\xb1\xdf\x80\x40\x7e\xff";
  std::mt19937 random(932);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      text += alphabet[pick(random)];
    }
    ASSERT_EQ(Cp932ToUtf8(text), WholeTextConverted(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace
