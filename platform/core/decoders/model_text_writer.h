// Writes the text ".x" form of a model that our own reader took from a binary ".x" file, so that
// the importer reads only text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Tokens are written in the order given, each spelled as the importer's text reader takes it back:
// numbers end with the ';' its number reader requires, words and braces are set apart by spaces.
class ModelTextWriter {
 public:
  // Starts with the text header ("xof 0303txt 0032" and a line end).
  ModelTextWriter();

  // A type, a name or a reference name: text the caller knows the importer reads as one name.
  void Word(std::string_view word);
  void Open();
  void Close();
  // A quoted string and its ';': `text` holds no '"' and no NUL.
  void String(std::string_view text);
  void Integer(std::uint32_t value);
  // False when no text number reads back as exactly `value` (a NaN is read back as a NaN, its sign
  // and payload not kept).
  bool Float(float value);
  void Separator();

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
