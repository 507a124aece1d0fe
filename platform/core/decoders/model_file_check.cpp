// The structure check an ".x" file passes before the model importer reads it.
#include "platform/core/decoders/model_file_check.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/decoders/model_binary_tokens.h"
#include "platform/core/decoders/model_file_tokens.h"
#include "platform/core/decoders/model_text_writer.h"
#include "platform/core/decoders/text_encoding.h"

namespace {

// Deeper nesting is refused: the importer reads frames recursively.
constexpr int kMaxDepth = 256;

constexpr std::size_t kMatrixNumbers = 16;
constexpr std::size_t kVectorNumbers = 3;
constexpr std::size_t kTexCoordNumbers = 2;
constexpr std::size_t kColourRgbaNumbers = 4;
constexpr std::size_t kColourRgbNumbers = 3;
constexpr std::size_t kSkinHeaderNumbers = 3;
constexpr std::size_t kMinFaceCorners = 1;
// The importer's limits on texture coordinate and vertex colour sets of one mesh.
constexpr int kMaxTexCoordSets = 8;
constexpr int kMaxColourSets = 8;
// The importer appends the face materials of every material list of a mesh and then reads one
// face per entry: a second list reads past the faces.
constexpr int kMaxMaterialLists = 1;

// Values per key by animation key type: rotation, scale, position, and two matrix forms.
constexpr std::size_t kKeyValueCounts[] = {4, 3, 3, 16, 16};
constexpr std::size_t kRotationKey = 0;
constexpr std::size_t kFirstMatrixKey = 3;

// Where a data object stands: the importer reads only the child types it knows there and skips
// every other object by its braces.
enum class Parent { kTop, kFrame, kMaterial, kAnimationSet, kAnimation, kMaterialList };

bool IsTextureName(std::string_view type) {
  return type == "TextureFilename" || type == "TextureFileName" || type == "NormalmapFilename" ||
         type == "NormalmapFileName";
}

// The children of a mesh the importer reads; it skips every other object by its braces.
bool MeshReads(std::string_view type) {
  return type == "MeshNormals" || type == "MeshTextureCoords" || type == "MeshVertexColors" ||
         type == "MeshMaterialList" || type == "XSkinMeshHeader" || type == "SkinWeights";
}

bool ImporterReads(Parent parent, std::string_view type) {
  switch (parent) {
    case Parent::kTop:
      return type == "Frame" || type == "Mesh" || type == "AnimTicksPerSecond" || type == "AnimationSet" ||
             type == "Material";
    case Parent::kFrame:
      return type == "Frame" || type == "FrameTransformMatrix" || type == "Mesh";
    case Parent::kMaterial:
      return IsTextureName(type);
    case Parent::kAnimationSet:
      return type == "Animation";
    case Parent::kAnimation:
      return type == "AnimationKey";
    case Parent::kMaterialList:
      return type == "Material";
  }
  return false;
}

// Walks the tokens as the importer reads them, checking counts, indices and separators. A
// separator is consumed where the importer reads one; one left over before a name, a brace, a
// string or a number would be read as an object or fail a number. With a writer (binary files),
// every token the importer is to read is written to it as text, and names, strings and floats the
// text cannot carry unchanged are refused; objects the importer skips are left out.
class Checker {
 public:
  Checker(XTokenStream& tokens, ModelTextWriter* writer) : tokens_(tokens), writer_(writer) {}

  // What the importer builds of the file checked last, once CheckFile has accepted it.
  const XFileCounts& Counts() const { return counts_; }

  MediaFault CheckFile() {
    while (!Peek(XTokenKind::kEnd)) {
      if (Take(XTokenKind::kTemplate)) {
        if (!CheckTemplate()) {
          return refusal_;
        }
        continue;
      }
      const bool frame = Peek(XTokenKind::kName) && Cur().text == "Frame";
      const bool mesh = Peek(XTokenKind::kName) && Cur().text == "Mesh";
      topFrames_ += frame ? 1 : 0;
      topMeshes_ += mesh ? 1 : 0;
      if (!CheckObject(0, Parent::kTop)) {
        return refusal_;
      }
    }
    // The importer refuses a file without a frame or a mesh at the top: it has no root. A lone top
    // frame is the root; when it holds meshes, the importer gives it the top meshes in place of
    // its own and loses its own mesh list.
    const bool rooted = topFrames_ > 0 || topMeshes_ > 0;
    const bool rootMeshesLost = topFrames_ == 1 && (rootFrameHoldsMesh_ || rootFrameMerged_) && topMeshes_ > 0;
    if (!rooted || rootMeshesLost || tokens_.Failed()) {
      return refusal_;
    }
    // A root of its own unless there is exactly one top frame; at least the default material.
    counts_.frames = frames_ - mergedFrames_ + (topFrames_ == 1 ? 0 : 1);
    counts_.materials = std::max<std::size_t>(materials_, 1);
    return MediaFault::kNone;
  }

 private:
  // Counts a frame, mesh or material the importer reads; false past its bound.
  bool CountObject(std::string_view type) {
    const bool within = type == "Frame"      ? ++frames_ <= kMaxModelFrames
                        : type == "Mesh"     ? ++meshes_ <= kMaxModelMeshes
                        : type == "Material" ? ++materials_ <= kMaxModelMaterials
                                             : true;
    if (!within) {
      refusal_ = MediaFault::kTooManyModelObjects;
    }
    return within;
  }

  const XToken& Cur() const { return tokens_.Current(); }
  bool Pending() const { return consumed_ < Cur().separators; }

  void Next() {
    tokens_.Advance();
    consumed_ = 0;
  }

  bool Peek(XTokenKind kind) const { return Cur().kind == kind && !Pending(); }

  bool Take(XTokenKind kind) {
    if (!Peek(kind)) {
      return false;
    }
    Next();
    return true;
  }

  // A brace, written.
  bool CopyBrace(XTokenKind kind) {
    if (!Take(kind)) {
      return false;
    }
    if (writer_ != nullptr) {
      kind == XTokenKind::kOpen ? writer_->Open() : writer_->Close();
    }
    return true;
  }

  // A name, written in UTF-8 (converted from code page 932 when not valid UTF-8) when text can
  // spell it; false otherwise.
  bool WriteName(std::string_view name) {
    if (writer_ == nullptr) {
      return true;
    }
    const std::string text = Utf8FromFileText(name).value_or(std::string(name));
    if (!IsTextName(text)) {
      return false;
    }
    writer_->Word(text);
    return true;
  }

  bool CopyName() {
    if (!Peek(XTokenKind::kName) || !WriteName(Cur().text)) {
      return false;
    }
    Next();
    return true;
  }

  // A reference "{ Name }".
  bool CopyReference() { return CopyBrace(XTokenKind::kOpen) && CopyName() && CopyBrace(XTokenKind::kClose); }

  // A quoted string as the importer reads one: a ';' right after its closing quote.
  bool TakeString() {
    if (!Peek(XTokenKind::kString) || (tokens_.IsText() && !Cur().semicolonAfter)) {
      return false;
    }
    if (writer_ != nullptr) {
      const std::string text = Utf8FromFileText(Cur().text).value_or(std::string(Cur().text));
      if (!IsTextString(text)) {
        return false;
      }
      writer_->String(text);
    }
    Next();
    consumed_ = tokens_.IsText() ? 1 : 0;  // the ';' after the quote
    return true;
  }

  // A number as the importer's integer or float reader takes it, with the separator after it in text.
  std::optional<double> Number(bool integer) {
    const XToken& token = Cur();
    // A binary integer where a float is due stands for its own value, whatever the float size.
    if (token.kind != XTokenKind::kNumber || Pending() || (integer && !token.integer) ||
        (!integer && !token.floating)) {
      return std::nullopt;
    }
    const double value = token.number;
    if (writer_ != nullptr) {
      if (integer) {
        writer_->Integer(static_cast<std::uint32_t>(value));
      } else if (!writer_->Float(static_cast<float>(value))) {
        return std::nullopt;
      }
    }
    const std::uint8_t swallows = token.swallows;
    Next();
    if (tokens_.IsText()) {
      const std::uint8_t needed = static_cast<std::uint8_t>(1 + swallows);
      if (swallows > 1 || Cur().separators < needed) {
        return std::nullopt;
      }
      consumed_ = needed;
    }
    return value;
  }

  // A separator the importer takes when there is one. The text form always has it: without it the
  // importer would take the separator that a later read requires.
  void OptionalSeparator() {
    if (tokens_.IsText() && Pending()) {
      ++consumed_;
    }
    if (writer_ != nullptr) {
      writer_->Separator();
    }
  }

  // A separator the importer requires in text: any (`comma` allowed) or a ';'.
  bool RequiredSeparator(bool commaAllowed) {
    if (!tokens_.IsText()) {
      if (writer_ != nullptr) {
        writer_->Separator();
      }
      return true;
    }
    if (!Pending() || (!commaAllowed && IsComma(consumed_))) {
      return false;
    }
    ++consumed_;
    return true;
  }

  bool IsComma(std::uint8_t separator) const {
    return separator < kSeparatorKinds && ((Cur().commaBits >> separator) & 1u) != 0;
  }

  std::uint8_t PendingCommas() const {
    const unsigned consumedMask = consumed_ >= kSeparatorKinds ? 0xFFu : (1u << consumed_) - 1u;
    return static_cast<std::uint8_t>(Cur().commas - std::popcount(Cur().commaBits & consumedMask));
  }

  // A count or an index: a whole number from 0 to 2^32 - 1.
  std::optional<std::size_t> Count() {
    const std::optional<double> value = Number(true);
    if (!value || !(*value >= 0) || *value > static_cast<double>(UINT32_MAX)) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(*value);
  }

  // `count` numbers, integers or floats.
  bool Numbers(std::size_t count, bool integers) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!Number(integers)) {
        return false;
      }
    }
    return true;
  }
  bool Floats(std::size_t count) { return Numbers(count, false); }
  bool Integers(std::size_t count) { return Numbers(count, true); }

  bool Vectors(std::size_t count, std::size_t numbers) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!Floats(numbers)) {
        return false;
      }
      OptionalSeparator();
    }
    return true;
  }

  // `count` indices below `limit`, each marked in `used` when given (`limit` at most its size).
  bool Indices(std::size_t count, std::size_t limit, std::bitset<kMaxModelMaterials>* used = nullptr) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<std::size_t> index = Count();
      if (!index || *index >= limit) {
        return false;
      }
      if (used != nullptr) {
        used->set(*index);
      }
    }
    return true;
  }

  // Everything up to the brace that closes the current object, nested objects included, as the
  // importer skips an object it does not know: separators are tokens there, and a quote is not
  // special, so a string holding a brace or a comment mark would change what it skips, and so
  // would a string run on into a word (a comment mark there is no comment to the importer).
  bool SkipToClose() {
    int open = 0;
    for (;; Next()) {
      const XToken& token = Cur();
      if (token.kind == XTokenKind::kEnd) {
        return false;
      }
      if (token.kind == XTokenKind::kString && tokens_.IsText() &&
          (token.text.find_first_of("{}#") != std::string_view::npos ||
           token.text.find("//") != std::string_view::npos || token.wordAfter)) {
        return false;
      }
      if (token.kind == XTokenKind::kOpen) {
        if (++open > kMaxDepth) {
          return false;
        }
      } else if (token.kind == XTokenKind::kClose && open-- == 0) {
        Next();
        return true;
      }
    }
  }

  // "template Name { <guid> members }": the importer ends it at the first closing brace.
  bool CheckTemplate() {
    if (!Take(XTokenKind::kName) || !Take(XTokenKind::kOpen)) {
      return false;
    }
    if (!Pending() && Cur().kind == XTokenKind::kClose) {
      return false;  // the importer would read the brace as the template's GUID
    }
    for (;; Next()) {
      if (Cur().kind == XTokenKind::kEnd || Cur().kind == XTokenKind::kOpen) {
        return false;
      }
      if (Cur().kind == XTokenKind::kClose) {
        Next();
        return true;
      }
    }
  }

  // The children of an object up to its closing brace: data objects, and references "{ Name }"
  // where the importer takes them.
  bool CheckChildren(int depth, bool references, Parent parent) {
    while (!CopyBrace(XTokenKind::kClose)) {
      if (references && Peek(XTokenKind::kOpen)) {
        if (!CopyReference()) {
          return false;
        }
      } else if (!CheckObject(depth, parent)) {
        return false;  // also numbers, strings or separators past the data of an object, and the end of the file
      }
    }
    return true;
  }

  struct Head {
    std::string_view type;
    std::optional<std::string_view> name;
  };

  // "Type [name] {", or nothing when the head is not whole or its type is empty.
  std::optional<Head> ObjectHead() {
    if (!Peek(XTokenKind::kName) || Cur().text.empty()) {
      return std::nullopt;
    }
    Head head{.type = Cur().text, .name = std::nullopt};
    Next();
    if (Peek(XTokenKind::kName)) {
      head.name = Cur().text;
      Next();
    }
    if (!Take(XTokenKind::kOpen)) {
      return std::nullopt;
    }
    return head;
  }

  // Writes the head of an object the importer reads; false for a name text cannot spell.
  bool WriteHead(const Head& head) {
    if (writer_ == nullptr) {
      return true;
    }
    writer_->Word(head.type);
    if (head.name && !WriteName(*head.name)) {
      return false;
    }
    writer_->Open();
    return true;
  }

  // "Type [name] { ... }" inside `parent`.
  bool CheckObject(int depth, Parent parent) {
    if (depth > kMaxDepth) {
      return false;
    }
    const std::optional<Head> head = ObjectHead();
    if (!head) {
      return false;
    }
    const std::string_view type = head->type;
    if (!ImporterReads(parent, type)) {
      return SkipToClose();
    }
    rootFrameHoldsMesh_ = rootFrameHoldsMesh_ || (parent == Parent::kFrame && depth == 1 && type == "Mesh");
    if (!CountObject(type) || !WriteHead(*head)) {
      return false;
    }
    if (type == "Frame") {
      return CheckFrame(head->name.has_value(), depth + 1);
    }
    if (type == "Mesh" && parent == Parent::kFrame) {
      ++openFrames_.back().meshes;
    }
    return CheckBody(type, depth + 1);
  }

  // A frame's children. The importer then merges a frame's only frame into it when that one is
  // unnamed and holds meshes, and drops the frames the merged one held: refused.
  bool CheckFrame(bool named, int depth) {
    openFrames_.push_back({.named = named});
    if (!CheckChildren(depth, false, Parent::kFrame)) {
      return false;
    }
    const FrameTally frame = openFrames_.back();
    openFrames_.pop_back();
    if (frame.frames == 1 && frame.meshes == 0 && frame.onlyFrameMerges) {
      if (frame.onlyFrameHoldsFrames) {
        return false;
      }
      ++mergedFrames_;
      rootFrameMerged_ = rootFrameMerged_ || openFrames_.empty();
    }
    if (!openFrames_.empty()) {
      FrameTally& parent = openFrames_.back();
      ++parent.frames;
      parent.onlyFrameMerges = !frame.named && frame.meshes > 0;
      parent.onlyFrameHoldsFrames = frame.frames > 0;
    }
    return true;
  }

  bool CheckBody(std::string_view type, int depth) {
    if (type == "AnimationSet") {
      return CheckChildren(depth, false, Parent::kAnimationSet);
    }
    if (type == "Animation") {
      return CheckChildren(depth, true, Parent::kAnimation);
    }
    if (type == "FrameTransformMatrix") {
      return Floats(kMatrixNumbers) && RequiredSeparator(false) && CopyBrace(XTokenKind::kClose);
    }
    if (type == "Mesh") {
      return CheckMesh(depth);
    }
    if (type == "Material") {
      return Vectors(1, kColourRgbaNumbers) && Floats(1) && Vectors(2, kColourRgbNumbers) &&
             CheckChildren(depth, false, Parent::kMaterial);
    }
    if (IsTextureName(type)) {
      return TakeString() && CopyBrace(XTokenKind::kClose);
    }
    if (type == "AnimationKey") {
      return CheckAnimationKey() && CopyBrace(XTokenKind::kClose);
    }
    return Integers(1) && CopyBrace(XTokenKind::kClose);  // AnimTicksPerSecond
  }

  bool CheckMesh(int depth) {
    const std::optional<std::size_t> vertices = Count();
    if (!vertices || !Vectors(*vertices, kVectorNumbers)) {
      return false;
    }
    std::vector<std::uint8_t> corners;  // of each face, at most kMaxModelFaceCorners
    if (!CheckFaces(*vertices, corners)) {
      return false;
    }
    // The importer makes a mesh of its own for each material the faces use, one without a list.
    std::size_t parts = corners.empty() ? 0 : 1;
    int texCoordSets = 0;
    int colourSets = 0;
    int materialLists = 0;
    while (!CopyBrace(XTokenKind::kClose)) {
      const std::optional<Head> head = ObjectHead();
      if (!head) {
        return false;
      }
      const std::string_view type = head->type;
      texCoordSets += type == "MeshTextureCoords" ? 1 : 0;
      colourSets += type == "MeshVertexColors" ? 1 : 0;
      materialLists += type == "MeshMaterialList" ? 1 : 0;
      if (texCoordSets > kMaxTexCoordSets || colourSets > kMaxColourSets || materialLists > kMaxMaterialLists ||
          (MeshReads(type) && !WriteHead(*head)) || !CheckMeshChild(type, *vertices, corners, parts, depth + 1)) {
        return false;
      }
    }
    counts_.meshes += parts;
    counts_.faces += corners.size();
    for (const std::uint8_t count : corners) {
      counts_.vertices += count;  // the importer makes a vertex of each face corner
    }
    return true;
  }

  // A face count, then per face a corner count and that many indices below `limit`. With
  // `corners` empty it is filled; otherwise the faces must have the corners it holds.
  bool CheckFaces(std::size_t limit, std::vector<std::uint8_t>& corners) {
    const bool fill = corners.empty();
    const std::optional<std::size_t> faces = Count();
    if (!faces || (!fill && *faces != corners.size())) {
      return false;
    }
    for (std::size_t f = 0; f < *faces; ++f) {
      const std::optional<std::size_t> count = Count();
      if (count && *count > kMaxModelFaceCorners) {
        refusal_ = MediaFault::kTooManyFaceCorners;
        return false;
      }
      if (!count || *count < kMinFaceCorners || (!fill && *count != corners[f]) || !Indices(*count, limit)) {
        return false;
      }
      OptionalSeparator();
      if (fill) {
        corners.push_back(static_cast<std::uint8_t>(*count));
      }
    }
    return true;
  }

  // A child of a mesh; a material list sets `parts` to the number of materials its faces use.
  bool CheckMeshChild(std::string_view type, std::size_t vertices, std::vector<std::uint8_t>& corners,
                      std::size_t& parts, int depth) {
    if (type == "MeshNormals") {
      const std::optional<std::size_t> normals = Count();
      if (!normals || !Vectors(*normals, kVectorNumbers)) {
        return false;
      }
      // A mesh without faces has no normal faces; CheckFaces would take any.
      const bool faces = corners.empty() ? Count() == 0u : CheckFaces(*normals, corners);
      return faces && CopyBrace(XTokenKind::kClose);
    }
    if (type == "MeshTextureCoords") {
      const std::optional<std::size_t> count = Count();
      return count && *count == vertices && Vectors(*count, kTexCoordNumbers) && CopyBrace(XTokenKind::kClose);
    }
    if (type == "MeshVertexColors") {
      const std::optional<std::size_t> count = Count();
      if (!count || *count != vertices) {
        return false;
      }
      for (std::size_t c = 0; c < *count; ++c) {
        if (!Indices(1, vertices) || !Vectors(1, kColourRgbaNumbers)) {
          return false;
        }
        OptionalSeparator();
      }
      return CopyBrace(XTokenKind::kClose);
    }
    if (type == "MeshMaterialList") {
      const std::optional<std::size_t> materials = Count();
      const std::optional<std::size_t> faceIndices = Count();
      // One index stands for every face; the importer reads it for the first face, so there must be one.
      const bool oneForAll = faceIndices == 1u && !corners.empty();
      if (materials && *materials > kMaxModelMaterials) {
        refusal_ = MediaFault::kTooManyModelObjects;
        return false;
      }
      std::bitset<kMaxModelMaterials> used;
      if (!materials || !faceIndices || !(*faceIndices == corners.size() || oneForAll) ||
          !Indices(*faceIndices, *materials, &used)) {
        return false;
      }
      parts = used.count();
      return CheckMaterials(*materials, depth);
    }
    if (type == "XSkinMeshHeader") {
      return Integers(kSkinHeaderNumbers) && CopyBrace(XTokenKind::kClose);
    }
    if (type == "SkinWeights") {
      if (!TakeString()) {
        return false;
      }
      const std::optional<std::size_t> weights = Count();
      return weights && Indices(*weights, vertices) && Floats(*weights) && Floats(kMatrixNumbers) &&
             RequiredSeparator(false) && CopyBrace(XTokenKind::kClose);
    }
    return SkipToClose();
  }

  // The materials of a material list: references "{ Name }" and Material objects only, at least
  // as many as the list announces (its face indices point into them). The importer passes over
  // semicolons there, but reads a comma as an unknown object and fails.
  bool CheckMaterials(std::size_t announced, int depth) {
    std::size_t listed = 0;
    for (;;) {
      if (PendingCommas() > 0) {
        return false;
      }
      consumed_ = Cur().separators;
      if (CopyBrace(XTokenKind::kClose)) {
        return listed >= announced;
      }
      if (Peek(XTokenKind::kOpen)) {
        if (!CopyReference()) {
          return false;
        }
      } else if (!Peek(XTokenKind::kName) || Cur().text != "Material" || !CheckObject(depth, Parent::kMaterialList)) {
        return false;
      }
      if (++listed > kMaxModelMaterials || ++materialUses_ > kMaxModelMaterialUses) {
        refusal_ = MediaFault::kTooManyModelObjects;
        return false;
      }
    }
  }

  // Keys: a time, a value count and the values; a ';' after rotations and matrices, then a separator.
  bool CheckAnimationKey() {
    const std::optional<std::size_t> type = Count();
    const std::optional<std::size_t> keys = Count();
    if (!type || *type >= std::size(kKeyValueCounts) || !keys) {
      return false;
    }
    const bool vector = *type != kRotationKey && *type < kFirstMatrixKey;
    for (std::size_t k = 0; k < *keys; ++k) {
      const std::optional<double> time = Number(true);
      const std::optional<std::size_t> values = Count();
      if (!time || !values || *values != kKeyValueCounts[*type] || !Floats(*values)) {
        return false;
      }
      if (vector) {
        OptionalSeparator();
      } else if (!RequiredSeparator(false)) {
        return false;
      }
      if (!RequiredSeparator(true)) {
        return false;
      }
    }
    return true;
  }

  // A frame being checked: what the importer's merge of an only frame depends on.
  struct FrameTally {
    bool named = false;
    std::size_t meshes = 0;             // directly inside
    std::size_t frames = 0;             // directly inside
    bool onlyFrameMerges = false;       // the last frame inside is unnamed and holds meshes
    bool onlyFrameHoldsFrames = false;  // the last frame inside holds frames
  };

  XTokenStream& tokens_;
  ModelTextWriter* writer_;
  XFileCounts counts_;
  std::vector<FrameTally> openFrames_;
  std::size_t mergedFrames_ = 0;
  bool rootFrameMerged_ = false;  // a frame at the top took in its only frame
  std::uint8_t consumed_ = 0;     // separators before the current token the importer has read
  // The fault of a refused file: a bound's own once one is passed, which ends the check.
  MediaFault refusal_ = MediaFault::kBadStructure;
  std::size_t frames_ = 0;  // frames, meshes and materials the importer reads, anywhere
  std::size_t meshes_ = 0;
  std::size_t materials_ = 0;
  std::size_t materialUses_ = 0;  // entries of every material list
  std::size_t topFrames_ = 0;
  std::size_t topMeshes_ = 0;
  bool rootFrameHoldsMesh_ = false;  // a frame at the top holds a mesh directly
};

}  // namespace

namespace {

// Checks the bytes and counts what the importer builds of them; a binary file is also written as
// text into `textForm`, and that text must pass the text check with the same counts.
MediaFault CheckAndWrite(std::string_view bytes, XFileCounts* counts, std::string* textForm) {
  if (bytes.size() < kHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) {
    return MediaFault::kBadStructure;
  }
  const std::string_view format = bytes.substr(kFormatOffset, 4);
  const std::string_view floatSize = bytes.substr(kFloatSizeOffset, 4);
  if (floatSize != kSingleFloats && floatSize != kDoubleFloats) {
    return MediaFault::kBadStructure;  // the importer knows no other float size
  }
  const bool isText = format == kTextFormat;
  if (!isText && format != kBinaryFormat) {
    return MediaFault::kBadStructure;
  }
  if (isText && bytes.find('\0') != std::string_view::npos) {
    return MediaFault::kBadStructure;  // the importer reads text as a C string
  }
  XTokenStream tokens(bytes, isText, floatSize == kDoubleFloats);
  std::optional<ModelTextWriter> writer;
  if (!isText) {
    writer.emplace();
  }
  Checker checker(tokens, writer ? &*writer : nullptr);
  if (const MediaFault fault = checker.CheckFile(); fault != MediaFault::kNone) {
    return fault;
  }
  if (writer) {
    XFileCounts textCounts;
    if (CheckAndWrite(writer->Text(), &textCounts, nullptr) != MediaFault::kNone || !(textCounts == checker.Counts())) {
      return MediaFault::kBadStructure;  // never: the text says what the binary said
    }
    if (textForm != nullptr) {
      *textForm = writer->Text();
    }
  }
  if (counts != nullptr) {
    *counts = checker.Counts();
  }
  return MediaFault::kNone;
}

}  // namespace

MediaFault CheckXFileStructure(std::string_view bytes, XFileCounts* counts) {
  return CheckAndWrite(bytes, counts, nullptr);
}

MediaFault XFileTextForm(std::string bytes, std::string& text, XFileCounts* counts) {
  std::string written;
  if (const MediaFault fault = CheckAndWrite(bytes, counts, &written); fault != MediaFault::kNone) {
    return fault;
  }
  text = written.empty() ? std::move(bytes) : std::move(written);  // nothing written for text
  return MediaFault::kNone;
}

bool IsWellFormedXFile(std::string_view bytes) {
  return CheckXFileStructure(bytes) == MediaFault::kNone;
}
