// The tokens of an ".x" file one at a time, as the model importer reads them: text or binary.
#include "platform/core/decoders/model_file_tokens.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/decoders/model_binary_tokens.h"
#include "platform/core/decoders/text_encoding.h"

namespace {

constexpr std::size_t kGuidBytes = 16;
constexpr std::size_t kStringTerminatorBytes = 2;
constexpr std::size_t kIntegerBytes = 4;
constexpr std::size_t kCodeBytes = 2;

// Name tokens (frames, meshes, materials, references, ...) of this many bytes or more, as UTF-8,
// are refused: the importer copies names into a fixed field of 1024 bytes.
constexpr std::size_t kNameFieldBytes = 1024;
// Code page 932 takes at most three UTF-8 bytes per byte: shorter names fit whatever their encoding.
constexpr std::size_t kUtf8BytesPerCp932Byte = 3;

// Longer text tokens are never numbers.
constexpr std::size_t kMaxNumberCharacters = 64;

// Text forms of undefined values some writers leave, read by the importer as 0. After the
// shorter "1.#IND00" the importer skips one byte more.
constexpr std::string_view kShortUndefinedForm = "1.#IND00";
constexpr std::string_view kUndefinedForms[] = {"-1.#IND00", "1.#QNAN0", kShortUndefinedForm};

// Separators are counted up to this many in a gap.
constexpr std::uint8_t kMaxSeparatorCount = UINT8_MAX;

bool Has(std::string_view bytes, std::size_t at, std::size_t count) {
  return at <= bytes.size() && bytes.size() - at >= count;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// True when a name fits the importer's field, counted in UTF-8 (converted from code page 932
// when not valid UTF-8; a name that is neither counts as it is).
bool FitsNameField(std::string_view name) {
  if (name.size() >= kNameFieldBytes) {
    return false;
  }
  if (name.size() * kUtf8BytesPerCp932Byte < kNameFieldBytes) {
    return true;
  }
  const std::optional<std::string> utf8 = Utf8FromFileText(name);
  return !utf8 || utf8->size() < kNameFieldBytes;
}

// Text character classes: white space as the importer's isspace reads it, and the delimiters
// ; , { } that end a token.
enum CharClass : std::uint8_t { kWordChar, kSpaceChar, kDelimiterChar };

constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> classes{};
  for (const char c : std::string_view(" \t\n\v\f\r")) {
    classes[static_cast<unsigned char>(c)] = kSpaceChar;
  }
  for (const char c : std::string_view(";,{}")) {
    classes[static_cast<unsigned char>(c)] = kDelimiterChar;
  }
  return classes;
}
constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

CharClass ClassOf(char c) {
  return kCharClasses[static_cast<unsigned char>(c)];
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "-?[0-9]+": what the importer's integer reader takes whole.
bool IsTextInteger(std::string_view token) {
  const std::size_t first = token.starts_with('-') ? 1 : 0;
  if (first == token.size()) {
    return false;
  }
  for (std::size_t i = first; i < token.size(); ++i) {
    if (!IsDigit(token[i])) {
      return false;
    }
  }
  return true;
}

// The number a whole text token spells as the importer's float reader takes it: an optional
// sign, then a decimal number, "inf", "infinity" or "nan"; or an undefined form (read as 0).
std::optional<double> TextNumber(std::string_view token) {
  const char first = token.front();
  if (!IsDigit(first) && first != '-' && first != '+' && first != '.') {
    return std::nullopt;
  }
  if (token.size() > kMaxNumberCharacters) {
    return std::nullopt;
  }
  for (const std::string_view form : kUndefinedForms) {
    if (token == form) {
      return 0.0;
    }
  }
  std::string_view digits = token;
  if (first == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
      return std::nullopt;
    }
  }
  const char* const end = digits.data() + digits.size();
  double value = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
    return std::nullopt;
  }
  if (std::isnan(value) && digits.find('(') != std::string_view::npos) {
    return std::nullopt;  // "nan(...)": the importer reads "nan" alone
  }
  if (error == std::errc::result_out_of_range) {
    return std::strtod(std::string(digits).c_str(), nullptr);  // the infinity or zero it rounds to
  }
  return value;
}

// Longer runs of digits overflow the importer's float reader, which then stops before them.
constexpr std::size_t kMaxFloatDigitRun = 19;

// True when the importer's float reader takes the text number `token` whole, `after` being the
// bytes after it: no leading '.', digit runs it can hold, and no ",<digit>" right after an integer,
// which it would read as a decimal comma.
bool ReadsAsFloat(std::string_view token, std::string_view after) {
  std::string_view rest = token;
  if (rest.starts_with('-') || rest.starts_with('+')) {
    rest.remove_prefix(1);
  }
  if (rest.empty() || !IsDigit(rest.front())) {
    return !rest.empty() && rest.front() != '.';  // "inf", "nan" and the undefined forms
  }
  std::size_t run = 0;
  for (const char c : rest) {
    run = IsDigit(c) ? run + 1 : 0;
    if (run > kMaxFloatDigitRun) {
      return false;
    }
  }
  const bool integerForm = rest.find_first_not_of("0123456789") == std::string_view::npos;
  return !(integerForm && after.size() >= 2 && after[0] == ',' && IsDigit(after[1]));
}

}  // namespace

// True when text spells `name` as one name token that both readers take as it is: no white space,
// delimiter, quote or NUL, no comment mark or number at its start, not "template".
bool IsTextName(std::string_view name) {
  if (name.empty() || name == "template" || name.starts_with('#') || name.starts_with("//") || TextNumber(name)) {
    return false;
  }
  for (const char c : name) {
    if (ClassOf(c) != kWordChar || c == '"' || c == '\0') {
      return false;
    }
  }
  return FitsNameField(name);
}

// True when text spells `text` as a quoted string: the importer reads up to the next quote.
bool IsTextString(std::string_view text) {
  return text.find_first_of(std::string_view("\"\0", 2)) == std::string_view::npos;
}

XTokenStream::XTokenStream(std::string_view bytes, bool isText, bool doubleFloats)
    : bytes_(bytes), isText_(isText), floatBytes_(doubleFloats ? sizeof(double) : sizeof(float)) {
  if (isText_) {
    // The importer reads text from the line after the header.
    const std::size_t lineEnd = bytes_.find_first_of("\n\r", kHeaderBytes);
    at_ = lineEnd == std::string_view::npos ? bytes_.size() : lineEnd + 1;
  }
  Advance();
}

void XTokenStream::Advance() {
  current_ = XToken{};
  if (!failed_ && !(isText_ ? NextText() : NextBinary())) {
    failed_ = true;
    current_ = XToken{};
  }
}

void XTokenStream::Separator(bool comma) {
  if (comma && current_.separators < kSeparatorKinds) {
    current_.commaBits = static_cast<std::uint8_t>(current_.commaBits | (1u << current_.separators));
  }
  if (comma && current_.commas < kMaxSeparatorCount) {
    ++current_.commas;
  }
  if (current_.separators < kMaxSeparatorCount) {
    ++current_.separators;
  }
}

bool XTokenStream::NextText() {
  while (at_ < bytes_.size()) {
    const char c = bytes_[at_];
    if (c == ';' || c == ',') {
      Separator(c == ',');
      ++at_;
    } else if (ClassOf(c) == kSpaceChar) {
      ++at_;
    } else if (c == '#' || (c == '/' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '/')) {
      const std::size_t end = bytes_.find('\n', at_);
      at_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    } else if (c == '{' || c == '}') {
      current_.kind = c == '{' ? XTokenKind::kOpen : XTokenKind::kClose;
      ++at_;
      return true;
    } else if (c == '"') {
      const std::size_t end = bytes_.find('"', at_ + 1);
      if (end == std::string_view::npos) {
        return false;
      }
      current_.kind = XTokenKind::kString;
      current_.text = bytes_.substr(at_ + 1, end - at_ - 1);
      current_.semicolonAfter = end + 1 < bytes_.size() && bytes_[end + 1] == ';';
      current_.wordAfter = end + 1 < bytes_.size() && ClassOf(bytes_[end + 1]) == kWordChar;
      at_ = end + 1;
      return true;
    } else {
      return TextWord();
    }
  }
  return true;
}

// A name, a number or "template": up to white space or a delimiter.
bool XTokenStream::TextWord() {
  std::size_t end = at_;
  while (end < bytes_.size() && ClassOf(bytes_[end]) == kWordChar) {
    ++end;
  }
  const std::string_view token = bytes_.substr(at_, end - at_);
  at_ = end;
  if (const std::optional<double> number = TextNumber(token)) {
    current_.kind = XTokenKind::kNumber;
    current_.number = *number;
    current_.integer = IsTextInteger(token);
    current_.floating = ReadsAsFloat(token, bytes_.substr(end, 2));
    if (token == kShortUndefinedForm && end < bytes_.size()) {
      current_.swallows = ClassOf(bytes_[end]) == kSpaceChar ? 0 : (bytes_[end] == ';' || bytes_[end] == ',') ? 1 : 2;
    }
    return true;
  }
  if (!FitsNameField(token)) {
    return false;
  }
  current_.kind = token == "template" ? XTokenKind::kTemplate : XTokenKind::kName;
  current_.text = token;
  return true;
}

bool XTokenStream::NextBinary() {
  while (listLeft_ == 0 && at_ < bytes_.size()) {
    if (!Has(bytes_, at_, kCodeBytes)) {
      return false;
    }
    const auto code = static_cast<std::uint16_t>(LittleEndian(bytes_, at_, kCodeBytes));
    at_ += kCodeBytes;
    if (code == kTokenComma || code == kTokenSemicolon) {
      Separator(code == kTokenComma);
      continue;
    }
    if (code == kTokenIntegerList || code == kTokenFloatList) {
      if (!Has(bytes_, at_, kIntegerBytes)) {
        return false;
      }
      const std::size_t count = LittleEndian(bytes_, at_, kIntegerBytes);
      at_ += kIntegerBytes;
      listIntegers_ = code == kTokenIntegerList;
      const std::size_t itemBytes = listIntegers_ ? kIntegerBytes : floatBytes_;
      if ((bytes_.size() - at_) / itemBytes < count) {
        return false;
      }
      listLeft_ = count;
      continue;
    }
    return BinaryToken(code);
  }
  if (listLeft_ > 0) {
    --listLeft_;
    current_.kind = XTokenKind::kNumber;
    current_.integer = listIntegers_;
    if (listIntegers_) {
      current_.number = LittleEndian(bytes_, at_, kIntegerBytes);
      at_ += kIntegerBytes;
    } else if (floatBytes_ == sizeof(double)) {
      std::memcpy(&current_.number, bytes_.data() + at_, sizeof(double));
      at_ += sizeof(double);
    } else {
      float single = 0;
      std::memcpy(&single, bytes_.data() + at_, sizeof single);
      current_.number = single;
      at_ += sizeof(float);
    }
  }
  return true;
}

// One binary token other than a list or a separator, its code read.
bool XTokenStream::BinaryToken(std::uint16_t code) {
  if (code == kTokenName || code == kTokenString) {
    if (!Has(bytes_, at_, kIntegerBytes)) {
      return false;
    }
    const std::size_t length = LittleEndian(bytes_, at_, kIntegerBytes);
    at_ += kIntegerBytes;
    const std::size_t terminator = code == kTokenString ? kStringTerminatorBytes : 0;
    if (!Has(bytes_, at_, length) || !Has(bytes_, at_ + length, terminator)) {
      return false;
    }
    current_.text = bytes_.substr(at_, length);
    if (code == kTokenName && !FitsNameField(current_.text)) {
      return false;
    }
    current_.kind = code == kTokenName ? XTokenKind::kName : XTokenKind::kString;
    at_ += length + terminator;
  } else if (code == kTokenInteger) {
    if (!Has(bytes_, at_, kIntegerBytes)) {
      return false;
    }
    current_.kind = XTokenKind::kNumber;
    current_.integer = true;
    current_.number = LittleEndian(bytes_, at_, kIntegerBytes);
    at_ += kIntegerBytes;
  } else if (code == kTokenGuid) {
    if (!Has(bytes_, at_, kGuidBytes)) {
      return false;
    }
    current_.kind = XTokenKind::kOther;
    at_ += kGuidBytes;
  } else if (code == kTokenOpenBrace || code == kTokenCloseBrace) {
    current_.kind = code == kTokenOpenBrace ? XTokenKind::kOpen : XTokenKind::kClose;
  } else if (code == kTokenTemplate) {
    current_.kind = XTokenKind::kTemplate;
  } else if ((code >= kTokenFirstPunctuation && code <= kTokenLastPunctuation) ||
             (code >= kTokenFirstKeyword && code <= kTokenLastKeyword)) {
    current_.kind = XTokenKind::kOther;
  } else {
    return false;
  }
  return true;
}
