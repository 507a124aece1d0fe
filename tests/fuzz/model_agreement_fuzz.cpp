// Fuzz harness: the ".x" structure check and the importer agree. A file the check accepts reaches
// the importer as text (a binary file as our own reader wrote it), which passes the check again
// with the same counts; the importer reads that text, with the loader's steps and without any,
// and builds as many nodes, meshes, vertices, faces and materials as the check counted. Binary
// inputs are mutated token by token.
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/decoders/model_file.h"
#include "platform/core/decoders/model_file_check.h"
#include "platform/core/decoders/text_encoding.h"
#include "tests/fuzz/binary_x_mutator.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr char kFormatHint[] = "x";
constexpr std::size_t kFormatOffset = 8;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::size_t kFormatEnd = kFormatOffset + 4;
constexpr unsigned kNoSteps = 0;

std::size_t CountNodes(const aiNode& node) {
  std::size_t count = 1;
  for (unsigned c = 0; c < node.mNumChildren; ++c) {
    count += CountNodes(*node.mChildren[c]);
  }
  return count;
}

// What the importer built, counted as the check counts.
XFileCounts CountScene(const aiScene& scene) {
  XFileCounts counts;
  counts.frames = scene.mRootNode != nullptr ? CountNodes(*scene.mRootNode) : 0;
  counts.meshes = scene.mNumMeshes;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    counts.vertices += scene.mMeshes[m]->mNumVertices;
    counts.faces += scene.mMeshes[m]->mNumFaces;
  }
  counts.materials = scene.mNumMaterials;
  return counts;
}

void CheckAgreement(const std::string& bytes) {
  std::string text;
  XFileCounts counts;
  if (XFileTextForm(bytes, text, &counts) != MediaFault::kNone) {
    return;
  }
  FuzzCheck(text.substr(kFormatOffset, kTextFormat.size()) == kTextFormat);
  XFileCounts textCounts;
  FuzzCheck(CheckXFileStructure(text, &textCounts) == MediaFault::kNone && textCounts == counts);
  {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), kNoSteps, kFormatHint);
    FuzzCheck(scene != nullptr && importer.GetException() == nullptr);
    FuzzCheck(CountScene(*scene) == counts);
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), kModelImportSteps, kFormatHint);
  FuzzCheck(scene != nullptr && importer.GetException() == nullptr);
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return binary_x_mutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckAgreement(bytes);
  // Text that is not UTF-8 reaches the check and the importer converted, as the loader converts it.
  if (bytes.size() > kFormatEnd && bytes.substr(kFormatOffset, kTextFormat.size()) == kTextFormat &&
      !IsValidUtf8(bytes)) {
    if (const std::optional<std::string> utf8 = Cp932ToUtf8(bytes)) {
      CheckAgreement(*utf8);
    }
  }
  return 0;
}
