// The tokens of an ".x" file one at a time, as the model importer reads them: text or binary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Header: "xof ", version (4), format (4: "txt ", "bin ", "tzip", "bzip"), float size (4: "0032", "0064").
constexpr std::size_t kHeaderBytes = 16;
constexpr std::string_view kMagic = "xof ";
constexpr std::size_t kFormatOffset = 8;
constexpr std::size_t kFloatSizeOffset = 12;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::string_view kBinaryFormat = "bin ";
constexpr std::string_view kSingleFloats = "0032";
constexpr std::string_view kDoubleFloats = "0064";

// Separators are counted up to this many in a gap; the kinds of the first kSeparatorKinds are kept.
constexpr std::uint8_t kSeparatorKinds = 8;

enum class XTokenKind { kEnd, kName, kString, kNumber, kOpen, kClose, kTemplate, kOther };

// One token and the separators (';' and ',') between it and the token before it.
struct XToken {
  XTokenKind kind = XTokenKind::kEnd;
  std::string_view text;  // names and strings, inside the checked bytes
  double number = 0;      // numbers
  bool integer = false;   // a number the importer reads as an integer: "-?[0-9]+" in text, binary integers
  bool floating = true;   // a number the importer's float reader takes whole
  // Separators a number swallows: 1 for "1.#IND00" before a separator; 2 when it would swallow
  // a byte of the next token.
  std::uint8_t swallows = 0;
  bool semicolonAfter = false;  // text strings: a ';' right after the closing quote
  bool wordAfter = false;       // text strings: a character of a word right after the closing quote
  std::uint8_t separators = 0;  // saturating
  std::uint8_t commas = 0;      // saturating
  std::uint8_t commaBits = 0;   // bit i: separator i is a comma
};

// The tokens of a file one at a time, each a view into the bytes or a number read in place.
class XTokenStream {
 public:
  XTokenStream(std::string_view bytes, bool isText, bool doubleFloats);

  const XToken& Current() const { return current_; }
  bool IsText() const { return isText_; }
  bool DoubleFloats() const { return floatBytes_ == sizeof(double); }

  // True once a token was not whole (an unterminated string, a cut binary token, an unknown binary
  // code, a name too long): Current() is then the end.
  bool Failed() const { return failed_; }

  void Advance();

 private:
  void Separator(bool comma);

  bool NextText();

  // A name, a number or "template": up to white space or a delimiter.
  bool TextWord();

  bool NextBinary();

  // One binary token other than a list or a separator, its code read.
  bool BinaryToken(std::uint16_t code);

  std::string_view bytes_;
  bool isText_;
  std::size_t floatBytes_;
  std::size_t at_ = kHeaderBytes;
  std::size_t listLeft_ = 0;  // numbers left in the current binary list
  bool listIntegers_ = false;
  bool failed_ = false;
  XToken current_;
};

// True when text spells `name` as one name token that both readers take as it is: no white space,
// delimiter, quote or NUL, no comment mark or number at its start, not "template".
bool IsTextName(std::string_view name);

// True when text spells `text` as a quoted string: the importer reads up to the next quote.
bool IsTextString(std::string_view text);
