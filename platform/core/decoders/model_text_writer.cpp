// Writes the text ".x" form of a model that our own reader took from a binary ".x" file.
#include "platform/core/decoders/model_text_writer.h"

#include <assimp/fast_atof.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view kTextHeader = "xof 0303txt 0032\n";

// Room for any number this file writes.
constexpr std::size_t kNumberRoom = 64;
using NumberText = std::array<char, kNumberRoom>;

// The importer's number reader throws on text that is not a number; none is written, but a throw
// must not leave this file.
struct NumberError {
  template <typename... Parts>
  explicit NumberError(Parts&&...) {}
};

// True when the importer's own float reader takes all of `text` as exactly `value`.
bool ReadsBackAs(const char* text, float value) {
  float read = 0.0f;
  try {
    const char* const end = Assimp::fast_atoreal_move<float, NumberError>(text, read);
    return *end == '\0' && std::memcmp(&read, &value, sizeof value) == 0;
  } catch (const NumberError&) {
    return false;
  }
}

// Significant digits of the "%.*g" forms tried after the shortest one, and fraction digits of the
// "%.*f" forms; the importer's reader keeps at most 15 fraction digits.
constexpr int kFirstGeneralDigits = 9;
constexpr int kLastGeneralDigits = 17;
constexpr int kLastFractionDigits = 15;
// "%.*f" forms only for magnitudes whose 15 fraction digits hold a float's 9 significant ones and
// whose integer part the reader's 64-bit integer holds.
constexpr double kSmallestFixed = 1e-6;
constexpr double kLargestFixed = 1e18;
// Powers of ten of the "<integer>e<power>" forms; the reader scales by a float power of ten.
constexpr int kLowestPower = -50;
constexpr int kHighestPower = 40;
constexpr double kLargestMantissa = 1e18;
// Mantissas tried on each side of the nearest one.
constexpr long long kMantissaReach = 2;

// A text form of `value` that the importer reads back exactly: the shortest form first, then
// longer ones, then an integer mantissa scaled by a power of ten. False when none reads back.
bool FloatText(float value, NumberText& text) {
  const auto shortest = std::to_chars(text.data(), text.data() + text.size() - 1, value);
  *shortest.ptr = '\0';
  if (ReadsBackAs(text.data(), value)) {
    return true;
  }
  const double wide = value;
  for (int digits = kFirstGeneralDigits; digits <= kLastGeneralDigits; ++digits) {
    std::snprintf(text.data(), text.size(), "%.*g", digits, wide);
    if (ReadsBackAs(text.data(), value)) {
      return true;
    }
  }
  const double magnitude = std::fabs(wide);
  if (magnitude >= kSmallestFixed && magnitude < kLargestFixed) {
    for (int digits = 1; digits <= kLastFractionDigits; ++digits) {
      std::snprintf(text.data(), text.size(), "%.*f", digits, wide);
      if (ReadsBackAs(text.data(), value)) {
        return true;
      }
    }
  }
  const char* const sign = std::signbit(value) ? "-" : "";
  for (int power = kLowestPower; power <= kHighestPower; ++power) {
    const float scale = std::pow(10.0f, static_cast<float>(power));
    if (scale == 0.0f || !std::isfinite(scale)) {
      continue;
    }
    const double mantissa = magnitude / static_cast<double>(scale);
    if (mantissa < 1.0 || mantissa > kLargestMantissa) {
      continue;
    }
    const long long nearest = std::llround(mantissa);
    for (long long tried = nearest - kMantissaReach; tried <= nearest + kMantissaReach; ++tried) {
      std::snprintf(text.data(), text.size(), "%s%llde%d", sign, tried, power);
      if (tried >= 0 && ReadsBackAs(text.data(), value)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

ModelTextWriter::ModelTextWriter() : text_(kTextHeader) {}

void ModelTextWriter::Word(std::string_view word) {
  text_ += word;
  text_ += ' ';
}

void ModelTextWriter::Open() {
  text_ += "{\n";
}

void ModelTextWriter::Close() {
  text_ += "}\n";
}

void ModelTextWriter::String(std::string_view text) {
  text_ += '"';
  text_ += text;
  text_ += "\";\n";
}

void ModelTextWriter::Integer(std::uint32_t value) {
  NumberText text;
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value);
  text_.append(text.data(), end.ptr);
  text_ += ';';
}

bool ModelTextWriter::Float(float value) {
  NumberText text;
  // Signed forms: the structure check reads a word that starts with a letter as a name.
  if (std::isnan(value)) {
    text_ += "-nan;";
    return true;
  }
  if (std::isinf(value)) {
    text_ += value > 0 ? "+inf;" : "-inf;";
    return true;
  }
  if (!FloatText(value, text)) {
    return false;
  }
  text_ += text.data();
  text_ += ';';
  return true;
}

void ModelTextWriter::Separator() {
  text_ += ';';
}
