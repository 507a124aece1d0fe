// A libFuzzer mutator for binary ".x" files that works on whole tokens: it inserts, drops,
// duplicates, swaps, retypes and resizes tokens and lists, spells names and strings as braces or
// empty, and adds empty lists. Other inputs, and binary ones it cannot split into tokens, go to
// libFuzzer's own mutator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decoders/model_binary_tokens.h"

// libFuzzer's own mutator; absent from the replay programs.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize)
    __attribute__((weak));

namespace binary_x_mutator {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::uint16_t kUnknownCodes[] = {21, 99};

struct Token {
  std::uint16_t code = 0;
  std::uint32_t count = 0;  // of a list; the length of a name or string
  std::string payload;      // the bytes after the code and count
  bool counted = false;     // written with a count
};

inline std::uint32_t ReadLittle(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

inline void WriteLittle(std::string& out, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

// The tokens of a binary file; false when the bytes are not one (cut or unknown tokens stay whole
// only as far as they go: the rest is one raw token of code 0).
inline bool Split(std::string_view bytes, std::size_t floatBytes, std::vector<Token>& tokens) {
  std::size_t at = kHeaderBytes;
  while (at < bytes.size()) {
    if (bytes.size() - at < 2) {
      break;
    }
    Token token;
    token.code = static_cast<std::uint16_t>(ReadLittle(bytes, at, 2));
    std::size_t after = at + 2;
    std::size_t payload = 0;
    if (token.code == kTokenName || token.code == kTokenString || token.code == kTokenIntegerList ||
        token.code == kTokenFloatList) {
      if (bytes.size() - after < 4) {
        break;
      }
      token.counted = true;
      token.count = ReadLittle(bytes, after, 4);
      after += 4;
      const std::size_t item = token.code == kTokenIntegerList ? 4 : token.code == kTokenFloatList ? floatBytes : 1;
      payload = static_cast<std::size_t>(token.count) * item + (token.code == kTokenString ? 2 : 0);
    } else if (token.code == kTokenInteger) {
      payload = 4;
    } else if (token.code == kTokenGuid) {
      payload = 16;
    }
    if (bytes.size() - after < payload) {
      break;
    }
    token.payload.assign(bytes.substr(after, payload));
    tokens.push_back(std::move(token));
    at = after + payload;
  }
  if (at < bytes.size()) {
    Token rest;
    rest.payload.assign(bytes.substr(at));
    tokens.push_back(std::move(rest));
  }
  return !tokens.empty();
}

inline std::string Join(std::string_view header, const std::vector<Token>& tokens) {
  std::string out(header);
  for (const Token& token : tokens) {
    if (token.code != 0) {
      WriteLittle(out, token.code, 2);
    }
    if (token.counted) {
      WriteLittle(out, token.count, 4);
    }
    out += token.payload;
  }
  return out;
}

inline Token Bare(std::uint16_t code) {
  Token token;
  token.code = code;
  return token;
}

inline Token Text(std::uint16_t code, std::string_view text) {
  Token token{
      .code = code, .count = static_cast<std::uint32_t>(text.size()), .payload = std::string(text), .counted = true};
  if (code == kTokenString) {
    token.payload += std::string("\x14\x00", 2);
  }
  return token;
}

inline Token List(std::uint16_t code, std::uint32_t count, std::size_t itemBytes, std::mt19937& random) {
  Token token = Bare(code);
  token.count = count;
  token.counted = true;
  for (std::size_t i = 0; i < count * itemBytes; ++i) {
    token.payload.push_back(static_cast<char>(random() % 4 == 0 ? random() : 0));
  }
  return token;
}

// A token to insert: structure, names and strings (braces, empty, known types), numbers and lists
// (empty ones among them), unknown codes.
inline Token NewToken(std::mt19937& random, std::size_t floatBytes) {
  static constexpr std::string_view kNames[] = {"{",
                                                "}",
                                                "",
                                                "Frame",
                                                "Mesh",
                                                "Material",
                                                "MeshMaterialList",
                                                "FrameTransformMatrix",
                                                "MeshNormals",
                                                "AnimationSet",
                                                "Animation",
                                                "AnimationKey",
                                                "TextureFilename",
                                                "SkinWeights",
                                                "A",
                                                "a b"};
  switch (random() % 9) {
    case 0:
      return Bare(random() % 2 == 0 ? kTokenOpenBrace : kTokenCloseBrace);
    case 1:
      return Bare(random() % 2 == 0 ? kTokenSemicolon : kTokenComma);
    case 2:
      return Text(kTokenName, kNames[random() % std::size(kNames)]);
    case 3:
      return Text(kTokenString, kNames[random() % 3]);
    case 4: {
      Token token = Bare(kTokenInteger);
      WriteLittle(token.payload, random() % 2 == 0 ? random() % 8 : random(), 4);
      return token;
    }
    case 5:
      return List(random() % 2 == 0 ? kTokenIntegerList : kTokenFloatList, 0, 4, random);
    case 6:
      return List(kTokenIntegerList, 1 + random() % 4, 4, random);
    case 7:
      return List(kTokenFloatList, 1 + random() % 4, floatBytes, random);
    default:
      return Bare(random() % 3 == 0 ? kUnknownCodes[random() % 2] : static_cast<std::uint16_t>(kTokenTemplate));
  }
}

// One token-level change; false when the tokens give it nothing to work on.
inline bool Change(std::vector<Token>& tokens, std::size_t floatBytes, std::mt19937& random) {
  const std::size_t at = random() % tokens.size();
  Token& token = tokens[at];
  const bool isList = token.code == kTokenIntegerList || token.code == kTokenFloatList;
  const bool isText = token.code == kTokenName || token.code == kTokenString;
  const std::size_t itemBytes = token.code == kTokenFloatList ? floatBytes : 4;
  // Items and text as the bytes hold them, whatever the count says.
  const std::size_t items = token.payload.size() / itemBytes;
  const std::string text = token.code == kTokenString && token.payload.size() >= 2
                               ? token.payload.substr(0, token.payload.size() - 2)
                               : token.payload;
  switch (random() % 9) {
    case 0:
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), NewToken(random, floatBytes));
      return true;
    case 1:
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at));
      return true;
    case 2:
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), token);
      return true;
    case 3:
      if (at + 1 >= tokens.size()) {
        return false;
      }
      std::swap(tokens[at], tokens[at + 1]);
      return true;
    case 4:  // retype: a list of one kind becomes the other, a name a string and back
      if (isList) {
        token.code = token.code == kTokenIntegerList ? kTokenFloatList : kTokenIntegerList;
        return true;
      }
      if (isText) {
        token = Text(token.code == kTokenName ? kTokenString : kTokenName, text);
        return true;
      }
      return false;
    case 5:  // a list's count alone changed, or the list grown or cut whole
      if (!isList && !isText) {
        return false;
      }
      if (random() % 2 == 0) {
        static constexpr std::uint32_t kCounts[] = {0, 1, 2, 0xFFFFFFFFu, 0x10000000u};
        token.count = random() % 3 == 0 ? token.count + 1 : kCounts[random() % std::size(kCounts)];
      } else if (isList) {
        const std::size_t count = random() % 2 == 0 && items > 0 ? items - 1 : items + 1;
        token.payload.resize(count * itemBytes, '\0');
        token.count = static_cast<std::uint32_t>(count);
      } else {
        return false;
      }
      return true;
    case 6:  // a name or string spelled as a brace, empty, or as a separator
      if (!isText) {
        return false;
      }
      {
        static constexpr std::string_view kSpellings[] = {"{", "}", "", ";", " "};
        token = Text(token.code, kSpellings[random() % std::size(kSpellings)]);
      }
      return true;
    case 7:  // an empty list before a list, or a list split in two
      if (!isList) {
        return false;
      }
      if (random() % 2 == 0 || items < 2) {
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), List(token.code, 0, itemBytes, random));
      } else {
        const std::size_t first = 1 + random() % (items - 1);
        Token second = Bare(token.code);
        second.count = static_cast<std::uint32_t>(items - first);
        second.payload = token.payload.substr(first * itemBytes);
        second.counted = true;
        token.payload.resize(first * itemBytes);
        token.count = static_cast<std::uint32_t>(first);
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(second));
      }
      return true;
    default:  // an item of a list set to 0, 1, a large value or random bits
      if (!isList || token.count == 0 || token.payload.size() < itemBytes) {
        return false;
      }
      {
        const std::size_t item = (random() % token.count) * itemBytes;
        if (item + 4 > token.payload.size()) {
          return false;
        }
        static constexpr std::uint32_t kValues[] = {0, 1, 3, 0xFFFFFFFFu, 0x7F800000u, 0x3F800000u};
        std::string value;
        WriteLittle(value, random() % 2 == 0 ? kValues[random() % std::size(kValues)] : random(), 4);
        token.payload.replace(item, 4, value);
      }
      return true;
  }
}

inline std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::mt19937 random(seed);
  const bool binary = size >= kHeaderBytes && bytes.substr(0, 4) == "xof " && bytes.substr(8, 4) == "bin ";
  std::vector<Token> tokens;
  const std::size_t floatBytes = binary && bytes.substr(12, 4) == "0064" ? 8 : 4;
  if (binary && random() % 8 != 0 && Split(bytes, floatBytes, tokens)) {
    const int changes = 1 + static_cast<int>(random() % 3);
    bool changed = false;
    for (int c = 0; c < changes && !tokens.empty(); ++c) {
      changed = Change(tokens, floatBytes, random) || changed;
    }
    const std::string out = Join(bytes.substr(0, kHeaderBytes), tokens);
    if (changed && out.size() <= maxSize) {
      std::memcpy(data, out.data(), out.size());
      return out.size();
    }
  }
  return LLVMFuzzerMutate != nullptr ? LLVMFuzzerMutate(data, size, maxSize) : size;
}

}  // namespace binary_x_mutator
