// The structure check an ".x" file passes before the model importer reads it.
#include "platform/core/model_file_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/text_encoding.h"

namespace {

// Header: "xof ", version (4), format (4: "txt ", "bin ", "tzip", "bzip"), float size (4: "0032", "0064").
constexpr std::size_t kHeaderBytes = 16;
constexpr std::string_view kMagic = "xof ";
constexpr std::size_t kFormatOffset = 8;
constexpr std::size_t kFloatSizeOffset = 12;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::string_view kBinaryFormat = "bin ";
constexpr std::string_view kDoubleFloats = "0064";

// Binary token codes.
enum BinaryToken : std::uint16_t {
  kTokenName = 1,
  kTokenString = 2,
  kTokenInteger = 3,
  kTokenGuid = 5,
  kTokenIntegerList = 6,
  kTokenFloatList = 7,
  kTokenOpenBrace = 10,
  kTokenCloseBrace = 11,
  kTokenFirstPunctuation = 12,
  kTokenComma = 19,
  kTokenLastPunctuation = 20,  // ( ) [ ] < > . , ;
  kTokenTemplate = 31,
  kTokenFirstKeyword = 40,
  kTokenLastKeyword = 52,  // WORD DWORD FLOAT ... ARRAY
};
constexpr std::size_t kGuidBytes = 16;
constexpr std::size_t kStringTerminatorBytes = 2;
constexpr std::size_t kIntegerBytes = 4;

// Name tokens (frames, meshes, materials, references, ...) of this many bytes or more, as UTF-8,
// are refused: the importer copies names into a fixed field of 1024 bytes.
constexpr std::size_t kNameFieldBytes = 1024;

// Longer text tokens are never numbers.
constexpr std::size_t kMaxNumberCharacters = 64;

// Deeper nesting is refused: the importer reads frames recursively.
constexpr int kMaxDepth = 256;

constexpr std::size_t kMatrixNumbers = 16;
constexpr std::size_t kVectorNumbers = 3;
constexpr std::size_t kTexCoordNumbers = 2;
constexpr std::size_t kColourRgbaNumbers = 4;
constexpr std::size_t kMaterialNumbers = 4 + 1 + 3 + 3;  // face colour, power, specular, emissive
constexpr std::size_t kSkinHeaderNumbers = 3;
constexpr std::size_t kAnimationOptionsNumbers = 2;
constexpr std::size_t kMinFaceCorners = 1;

// Values per key by animation key type: rotation, scale, position, and two matrix forms.
constexpr std::size_t kKeyValueCounts[] = {4, 3, 3, 16, 16};

enum class Kind { kName, kString, kNumber, kOpen, kClose, kTemplate };

struct Token {
  Kind kind;
  std::string_view text;         // names and strings, inside the checked bytes
  double number = 0;             // numbers
  std::uint8_t strayCommas = 0;  // before the token (see StrayCommas), saturating
};

// Counts the commas the importer reads as tokens of their own between two tokens: every comma
// in binary files; in text every comma but the first separator after a number (it ends the number).
class StrayCommas {
 public:
  explicit StrayCommas(bool isText) : isText_(isText) {}

  // A ';' or ',' between tokens.
  void Separator(bool comma) {
    if (comma && !numberEndPending_ && count_ < UINT8_MAX) {
      ++count_;
    }
    numberEndPending_ = false;
  }

  // `token` with the stray commas before it; starts the gap after it.
  Token Mark(Token token) {
    token.strayCommas = count_;
    count_ = 0;
    numberEndPending_ = isText_ && token.kind == Kind::kNumber;
    return token;
  }

 private:
  bool isText_;
  std::uint8_t count_ = 0;
  bool numberEndPending_ = false;
};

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
  const std::optional<std::string> utf8 = Utf8FromFileText(name);
  return !utf8 || utf8->size() < kNameFieldBytes;
}

std::optional<std::vector<Token>> TokenizeBinary(std::string_view bytes, bool doubleFloats) {
  std::vector<Token> tokens;
  StrayCommas commas(false);
  const std::size_t floatBytes = doubleFloats ? sizeof(double) : sizeof(float);
  std::size_t at = kHeaderBytes;
  while (at < bytes.size()) {
    if (!Has(bytes, at, 2)) {
      return std::nullopt;
    }
    const auto code = static_cast<std::uint16_t>(LittleEndian(bytes, at, 2));
    at += 2;
    if (code == kTokenName || code == kTokenString) {
      if (!Has(bytes, at, kIntegerBytes)) {
        return std::nullopt;
      }
      const std::size_t length = LittleEndian(bytes, at, kIntegerBytes);
      at += kIntegerBytes;
      const std::size_t terminator = code == kTokenString ? kStringTerminatorBytes : 0;
      if (!Has(bytes, at, length) || !Has(bytes, at + length, terminator)) {
        return std::nullopt;
      }
      const std::string_view text = bytes.substr(at, length);
      if (code == kTokenName && !FitsNameField(text)) {
        return std::nullopt;
      }
      tokens.push_back(commas.Mark({code == kTokenName ? Kind::kName : Kind::kString, text}));
      at += length + terminator;
    } else if (code == kTokenInteger) {
      if (!Has(bytes, at, kIntegerBytes)) {
        return std::nullopt;
      }
      tokens.push_back(commas.Mark({Kind::kNumber, {}, static_cast<double>(LittleEndian(bytes, at, kIntegerBytes))}));
      at += kIntegerBytes;
    } else if (code == kTokenIntegerList || code == kTokenFloatList) {
      if (!Has(bytes, at, kIntegerBytes)) {
        return std::nullopt;
      }
      const std::size_t count = LittleEndian(bytes, at, kIntegerBytes);
      at += kIntegerBytes;
      const std::size_t itemBytes = code == kTokenIntegerList ? kIntegerBytes : floatBytes;
      if ((bytes.size() - at) / itemBytes < count) {
        return std::nullopt;
      }
      for (std::size_t i = 0; i < count; ++i, at += itemBytes) {
        double value = 0;
        if (code == kTokenIntegerList) {
          value = LittleEndian(bytes, at, kIntegerBytes);
        } else if (doubleFloats) {
          std::memcpy(&value, bytes.data() + at, sizeof value);
        } else {
          float single = 0;
          std::memcpy(&single, bytes.data() + at, sizeof single);
          value = single;
        }
        tokens.push_back(commas.Mark({Kind::kNumber, {}, value}));
      }
    } else if (code == kTokenGuid) {
      if (!Has(bytes, at, kGuidBytes)) {
        return std::nullopt;
      }
      at += kGuidBytes;
    } else if (code == kTokenOpenBrace || code == kTokenCloseBrace) {
      tokens.push_back(commas.Mark({code == kTokenOpenBrace ? Kind::kOpen : Kind::kClose, {}}));
    } else if (code == kTokenTemplate) {
      tokens.push_back(commas.Mark({Kind::kTemplate, {}}));
    } else if (code == kTokenComma) {
      commas.Separator(true);
    } else if (!(code >= kTokenFirstPunctuation && code <= kTokenLastPunctuation) &&
               !(code >= kTokenFirstKeyword && code <= kTokenLastKeyword)) {
      return std::nullopt;
    }
  }
  return tokens;
}

// Text tokens end at white space and at the delimiters ; , { } (as the importer reads them).
bool EndsTextToken(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || std::strchr(";,{}", c) != nullptr;
}

// The number a whole text token spells, including the "1.#IND00" and "1.#QNAN0" forms of
// undefined values some writers leave (read as 0).
std::optional<double> TextNumber(std::string_view token) {
  const char first = token.front();
  if (!std::isdigit(static_cast<unsigned char>(first)) && first != '-' && first != '+' && first != '.') {
    return std::nullopt;
  }
  const std::string digits(token.substr(0, kMaxNumberCharacters));
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (end == digits.c_str() || digits.size() != token.size()) {
    return std::nullopt;
  }
  if (*end == '\0') {
    return value;
  }
  if (std::string_view(end).starts_with("#IND") || std::string_view(end).starts_with("#QNAN")) {
    return 0.0;
  }
  return std::nullopt;
}

std::optional<std::vector<Token>> TokenizeText(std::string_view bytes) {
  std::vector<Token> tokens;
  StrayCommas commas(true);
  std::size_t at = kHeaderBytes;
  while (at < bytes.size()) {
    const char c = bytes[at];
    if (c == ';' || c == ',') {
      commas.Separator(c == ',');
      ++at;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (c == '#' || (c == '/' && at + 1 < bytes.size() && bytes[at + 1] == '/')) {
      const std::size_t end = bytes.find('\n', at);
      at = end == std::string_view::npos ? bytes.size() : end + 1;
    } else if (c == '{' || c == '}') {
      tokens.push_back(commas.Mark({c == '{' ? Kind::kOpen : Kind::kClose, {}}));
      ++at;
    } else if (c == '"') {
      const std::size_t end = bytes.find('"', at + 1);
      if (end == std::string_view::npos) {
        return std::nullopt;
      }
      tokens.push_back(commas.Mark({Kind::kString, bytes.substr(at + 1, end - at - 1)}));
      at = end + 1;
    } else {
      std::size_t end = at;
      while (end < bytes.size() && !EndsTextToken(bytes[end])) {
        ++end;
      }
      const std::string_view token = bytes.substr(at, end - at);
      at = end;
      if (const std::optional<double> number = TextNumber(token)) {
        tokens.push_back(commas.Mark({Kind::kNumber, {}, *number}));
      } else if (!FitsNameField(token)) {
        return std::nullopt;
      } else {
        tokens.push_back(commas.Mark({token == "template" ? Kind::kTemplate : Kind::kName, token}));
      }
    }
  }
  return tokens;
}

// Walks the tokens of the data objects it knows, checking counts and indices.
class Checker {
 public:
  explicit Checker(const std::vector<Token>& tokens) : tokens_(tokens) {}

  bool CheckFile() {
    while (at_ < tokens_.size()) {
      if (!CheckObject(0)) {
        return false;
      }
    }
    return true;
  }

 private:
  bool Peek(Kind kind) const { return at_ < tokens_.size() && tokens_[at_].kind == kind; }

  bool Take(Kind kind) {
    if (!Peek(kind)) {
      return false;
    }
    ++at_;
    return true;
  }

  std::optional<double> Number() {
    if (!Peek(Kind::kNumber)) {
      return std::nullopt;
    }
    return tokens_[at_++].number;
  }

  // A count or an index: a whole number from 0 to 2^32 - 1.
  std::optional<std::size_t> Count() {
    const std::optional<double> value = Number();
    if (!value || !(*value >= 0) || *value > static_cast<double>(UINT32_MAX) || std::floor(*value) != *value) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(*value);
  }

  bool Skip(std::size_t numbers) {
    for (std::size_t i = 0; i < numbers; ++i) {
      if (!Number()) {
        return false;
      }
    }
    return true;
  }

  // `count` indices below `limit`.
  bool Indices(std::size_t count, std::size_t limit) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<std::size_t> index = Count();
      if (!index || *index >= limit) {
        return false;
      }
    }
    return true;
  }

  // Everything up to the brace that closes the current object, nested objects included.
  bool SkipToClose() {
    int open = 0;
    while (at_ < tokens_.size()) {
      const Kind kind = tokens_[at_++].kind;
      if (kind == Kind::kOpen) {
        if (++open > kMaxDepth) {
          return false;
        }
      } else if (kind == Kind::kClose && open-- == 0) {
        return true;
      }
    }
    return false;
  }

  // The children of an object up to its closing brace: data objects and references "{ Name }".
  bool CheckChildren(int depth) {
    while (!Take(Kind::kClose)) {
      if (Take(Kind::kOpen)) {
        Take(Kind::kName);
        if (!Take(Kind::kClose)) {
          return false;
        }
      } else if (!CheckObject(depth)) {
        return false;  // also numbers or strings past the data of an object, and the end of the file
      }
    }
    return true;
  }

  // "Type [name] { ... }" or "template Name { ... }".
  bool CheckObject(int depth) {
    if (depth > kMaxDepth) {
      return false;
    }
    if (Take(Kind::kTemplate)) {
      return Take(Kind::kName) && Take(Kind::kOpen) && SkipToClose();
    }
    if (!Peek(Kind::kName)) {
      return false;
    }
    const std::string_view type = tokens_[at_++].text;
    Take(Kind::kName);
    if (!Take(Kind::kOpen)) {
      return false;
    }
    return CheckBody(type, depth + 1);
  }

  bool CheckBody(std::string_view type, int depth) {
    if (type == "Frame" || type == "AnimationSet" || type == "Animation") {
      return CheckChildren(depth);
    }
    if (type == "FrameTransformMatrix") {
      return Skip(kMatrixNumbers) && CheckChildren(depth);
    }
    if (type == "Mesh") {
      return CheckMesh(depth);
    }
    if (type == "Material") {
      return Skip(kMaterialNumbers) && CheckChildren(depth);
    }
    if (type == "TextureFilename" || type == "TextureFileName" || type == "NormalmapFilename" ||
        type == "NormalmapFileName") {
      return Take(Kind::kString) && CheckChildren(depth);
    }
    if (type == "AnimationKey") {
      return CheckAnimationKey() && CheckChildren(depth);
    }
    if (type == "AnimTicksPerSecond") {
      return Skip(1) && CheckChildren(depth);
    }
    if (type == "AnimationOptions") {
      return Skip(kAnimationOptionsNumbers) && CheckChildren(depth);
    }
    return SkipToClose();
  }

  bool CheckMesh(int depth) {
    const std::optional<std::size_t> vertices = Count();
    if (!vertices || !Skip(*vertices * kVectorNumbers)) {
      return false;
    }
    std::vector<std::size_t> corners;
    if (!CheckFaces(*vertices, corners)) {
      return false;
    }
    while (!Take(Kind::kClose)) {
      if (Take(Kind::kOpen)) {  // a reference
        Take(Kind::kName);
        if (!Take(Kind::kClose)) {
          return false;
        }
        continue;
      }
      if (!Peek(Kind::kName)) {
        return false;
      }
      const std::string_view type = tokens_[at_++].text;
      Take(Kind::kName);
      if (!Take(Kind::kOpen) || !CheckMeshChild(type, *vertices, corners, depth + 1)) {
        return false;
      }
    }
    return true;
  }

  // A face count, then per face a corner count and that many indices below `limit`.
  bool CheckFaces(std::size_t limit, std::vector<std::size_t>& corners) {
    const std::optional<std::size_t> faces = Count();
    if (!faces) {
      return false;
    }
    for (std::size_t f = 0; f < *faces; ++f) {
      const std::optional<std::size_t> count = Count();
      if (!count || *count < kMinFaceCorners || !Indices(*count, limit)) {
        return false;
      }
      corners.push_back(*count);
    }
    return true;
  }

  bool CheckMeshChild(std::string_view type, std::size_t vertices, const std::vector<std::size_t>& corners, int depth) {
    if (type == "MeshNormals") {
      const std::optional<std::size_t> normals = Count();
      std::vector<std::size_t> normalCorners;
      return normals && Skip(*normals * kVectorNumbers) && CheckFaces(*normals, normalCorners) &&
             normalCorners == corners && CheckChildren(depth);
    }
    if (type == "MeshTextureCoords") {
      const std::optional<std::size_t> count = Count();
      return count && *count == vertices && Skip(*count * kTexCoordNumbers) && CheckChildren(depth);
    }
    if (type == "MeshVertexColors") {
      const std::optional<std::size_t> count = Count();
      if (!count) {
        return false;
      }
      for (std::size_t c = 0; c < *count; ++c) {
        if (!Indices(1, vertices) || !Skip(kColourRgbaNumbers)) {
          return false;
        }
      }
      return CheckChildren(depth);
    }
    if (type == "MeshMaterialList") {
      const std::optional<std::size_t> materials = Count();
      const std::optional<std::size_t> faceIndices = Count();
      return materials && faceIndices && (*faceIndices == corners.size() || *faceIndices == 1) &&
             Indices(*faceIndices, *materials) && CheckMaterials(*materials, depth);
    }
    if (type == "XSkinMeshHeader") {
      return Skip(kSkinHeaderNumbers) && CheckChildren(depth);
    }
    if (type == "SkinWeights") {
      const bool named = Take(Kind::kString);
      const std::optional<std::size_t> weights = Count();
      return named && weights && Indices(*weights, vertices) && Skip(*weights) && Skip(kMatrixNumbers) &&
             CheckChildren(depth);
    }
    return SkipToClose();
  }

  // The materials of a material list: references "{ Name }" and Material objects only, at least
  // as many as the list announces (its face indices point into them). A stray comma there would
  // make the importer skip the next entry as an unknown object.
  bool CheckMaterials(std::size_t announced, int depth) {
    std::size_t listed = 0;
    while (at_ >= tokens_.size() || tokens_[at_].strayCommas == 0) {
      if (Take(Kind::kClose)) {
        return listed >= announced;
      }
      if (Take(Kind::kOpen)) {
        if (!Take(Kind::kName) || !Take(Kind::kClose)) {
          return false;
        }
      } else if (!Peek(Kind::kName) || tokens_[at_].text != "Material" || !CheckObject(depth)) {
        return false;
      }
      ++listed;
    }
    return false;
  }

  bool CheckAnimationKey() {
    const std::optional<std::size_t> type = Count();
    const std::optional<std::size_t> keys = Count();
    if (!type || *type >= std::size(kKeyValueCounts) || !keys) {
      return false;
    }
    for (std::size_t k = 0; k < *keys; ++k) {
      const std::optional<std::size_t> time = Count();
      const std::optional<std::size_t> values = Count();
      if (!time || !values || *values != kKeyValueCounts[*type] || !Skip(*values)) {
        return false;
      }
    }
    return true;
  }

  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;
};

}  // namespace

bool IsWellFormedXFile(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) {
    return false;
  }
  const std::string_view format = bytes.substr(kFormatOffset, 4);
  const bool doubleFloats = bytes.substr(kFloatSizeOffset, 4) == kDoubleFloats;
  std::optional<std::vector<Token>> tokens;
  if (format == kTextFormat) {
    if (bytes.find('\0') != std::string_view::npos) {
      return false;  // the importer reads text as a C string
    }
    tokens = TokenizeText(bytes);
  } else if (format == kBinaryFormat) {
    tokens = TokenizeBinary(bytes, doubleFloats);
  }
  return tokens && Checker(*tokens).CheckFile();
}
