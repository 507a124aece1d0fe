// ".x" model loading: text and binary forms, code page 932 names, texture paths, frame counts, bad files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/decoders/media_path.h"
#include "platform/core/decoders/model_binary_tokens.h"
#include "platform/core/decoders/model_file.h"
#include "platform/core/decoders/model_file_check.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = KESTROVAN_FIXTURES;

std::string ReadBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the binary ".x" form of a text ".x" file written the way the fixtures are: names,
// quoted strings, braces, separators and numbers (a number with a '.' is a float). Runs of
// numbers of one kind become one integer or float list token; separators are dropped.
class BinaryXWriter {
 public:
  static std::string FromText(const std::string& text) {
    BinaryXWriter writer;
    writer.out_ = "xof 0303bin 0032";
    writer.Convert(text.substr(kHeaderBytes));
    return writer.out_;
  }

 private:
  static constexpr std::size_t kHeaderBytes = 16;
  enum class ListKind { kNone, kIntegers, kFloats };

  void Word(std::uint16_t value) { Raw(&value, sizeof value); }
  void DoubleWord(std::uint32_t value) { Raw(&value, sizeof value); }
  void Raw(const void* data, std::size_t size) { out_.append(static_cast<const char*>(data), size); }

  void FlushList() {
    if (kind_ == ListKind::kNone) {
      return;
    }
    Word(kind_ == ListKind::kIntegers ? kTokenIntegerList : kTokenFloatList);
    DoubleWord(static_cast<std::uint32_t>(list_.size() / 4));
    out_ += list_;
    list_.clear();
    kind_ = ListKind::kNone;
  }

  void Number(const std::string& token) {
    const ListKind kind = token.find('.') == std::string::npos ? ListKind::kIntegers : ListKind::kFloats;
    if (kind != kind_) {
      FlushList();
      kind_ = kind;
    }
    if (kind == ListKind::kIntegers) {
      const auto value = static_cast<std::uint32_t>(std::stol(token));
      list_.append(reinterpret_cast<const char*>(&value), sizeof value);
    } else {
      const float value = std::stof(token);
      list_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
  }

  void Convert(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == ',') {
        ++at;
      } else if (c == '{' || c == '}') {
        FlushList();
        Word(c == '{' ? kTokenOpenBrace : kTokenCloseBrace);
        ++at;
      } else if (c == '"') {
        FlushList();
        const std::size_t end = text.find('"', at + 1);
        Word(kTokenString);
        DoubleWord(static_cast<std::uint32_t>(end - at - 1));
        out_ += text.substr(at + 1, end - at - 1);
        Word(kTokenSemicolon);
        at = end + 1;
      } else {
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
               std::strchr("{};,\"", text[end]) == nullptr) {
          ++end;
        }
        const std::string token = text.substr(at, end - at);
        if (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-') {
          Number(token);
        } else {
          FlushList();
          Word(kTokenName);
          DoubleWord(static_cast<std::uint32_t>(token.size()));
          out_ += token;
        }
        at = end;
      }
    }
    FlushList();
  }

  std::string out_;
  std::string list_;
  ListKind kind_ = ListKind::kNone;
};

// Each test works on its own copy of the model fixtures, the working folder being the copy of
// models/; the copy of images/ lies beside it, outside the working folder.
class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    base_ = fs::temp_directory_path() / ("kestrovan-model-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_);
    models_ = base_ / "models";
    fs::copy(kFixtures / "models", models_, fs::copy_options::recursive);
    fs::copy(kFixtures / "images", base_ / "images", fs::copy_options::recursive);
    scratch_ = models_ / "scratch";
    fs::create_directories(scratch_);
    SetMediaRoot(models_);
  }
  void TearDown() override {
    SetMediaRoot(".");
    fs::remove_all(base_);
  }

  // The binary form of walker.x, written beside it (its texture names are relative to it).
  fs::path WriteBinaryWalker() const {
    const fs::path file = models_ / "walker-binary.x";
    WriteBytes(file, BinaryXWriter::FromText(ReadBytes(models_ / "walker.x")));
    return file;
  }

  // The check of `text` and of its binary form, and the load of `text` written as a file, all give `fault`.
  void ExpectCheckAndLoad(const std::string& text, MediaFault fault) const {
    EXPECT_EQ(CheckXFileStructure(text), fault);
    EXPECT_EQ(CheckXFileStructure(BinaryXWriter::FromText(text)), fault) << "binary form";
    WriteBytes(scratch_ / "checked.x", text);
    OpenFile file;
    ASSERT_EQ(OpenForReading(scratch_ / "checked.x", file), MediaFault::kNone);
    ModelData model;
    EXPECT_EQ(LoadOpenModel(file, model), fault);
  }

  fs::path base_;
  fs::path models_;
  fs::path scratch_;
};

// A binary ".x" file of one frame of the given name holding `body`.
std::string BinaryFrame(const std::string& name, const std::string& body = "") {
  std::string bytes = "xof 0302bin 0032";
  for (const std::string& text : {std::string("Frame"), name}) {
    const auto length = static_cast<std::uint32_t>(text.size());
    bytes += std::string("\x01\x00", 2);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    bytes += text;
  }
  return bytes + std::string("\x0a\x00", 2) + body + std::string("\x0b\x00", 2);
}

int NodeNamed(const ModelData& model, const std::string& name) {
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    if (model.nodes[n].name == name) {
      return static_cast<int>(n);
    }
  }
  return -1;
}

const ModelChannel* ChannelOf(const ModelData& model, int node) {
  for (const ModelChannel& channel : model.channels) {
    if (channel.node == node) {
      return &channel;
    }
  }
  return nullptr;
}

// What walker.x holds, checked the same way for its text and binary forms.
void ExpectWalker(const ModelData& model, const fs::path& models) {
  ASSERT_GE(model.nodes.size(), 3u);
  const int root = NodeNamed(model, "Root");
  const int arm = NodeNamed(model, "Arm");
  const int leg = NodeNamed(model, "Leg");
  ASSERT_GE(root, 0);
  ASSERT_GT(arm, root);
  ASSERT_GT(leg, root);
  EXPECT_EQ(model.nodes[arm].parent, root);
  EXPECT_EQ(model.nodes[leg].parent, root);
  // The file's matrix rows, in order: translation (1, 2, 3) in the fourth row.
  EXPECT_FLOAT_EQ(model.nodes[root].local.m[12], 1.0f);
  EXPECT_FLOAT_EQ(model.nodes[root].local.m[13], 2.0f);
  EXPECT_FLOAT_EQ(model.nodes[root].local.m[14], 3.0f);
  EXPECT_FLOAT_EQ(model.nodes[arm].position.y, 1.0f);

  // One mesh per material, both drawn by the arm.
  ASSERT_EQ(model.meshes.size(), 2u);
  ASSERT_EQ(model.materials.size(), 2u);
  EXPECT_EQ(model.nodes[arm].meshes.size(), 2u);
  for (const ModelMesh& mesh : model.meshes) {
    ASSERT_EQ(mesh.indices.size(), 3u);
    ASSERT_EQ(mesh.texCoords.size(), mesh.positions.size());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (std::size_t corner = 0; corner < 3; ++corner) {
      ASSERT_LT(mesh.indices[corner], mesh.positions.size());
    }
  }
  const ModelMesh& skin = model.meshes[0].material == 0 ? model.meshes[0] : model.meshes[1];
  // Triangle 0, 1, 2 of the file in its own winding, coordinates and texture coordinates.
  const ModelVector3 expectedPositions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 2}};
  const ModelVector2 expectedTexCoords[] = {{0, 1}, {1, 1}, {1, 0}};
  for (std::size_t corner = 0; corner < 3; ++corner) {
    const std::uint32_t v = skin.indices[corner];
    EXPECT_FLOAT_EQ(skin.positions[v].x, expectedPositions[corner].x);
    EXPECT_FLOAT_EQ(skin.positions[v].y, expectedPositions[corner].y);
    EXPECT_FLOAT_EQ(skin.positions[v].z, expectedPositions[corner].z);
    EXPECT_FLOAT_EQ(skin.texCoords[v].x, expectedTexCoords[corner].x);
    EXPECT_FLOAT_EQ(skin.texCoords[v].y, expectedTexCoords[corner].y);
    EXPECT_FLOAT_EQ(skin.normals[v].z, -1.0f);
  }

  const ModelMaterial& skinMaterial = model.materials[0];
  EXPECT_FLOAT_EQ(skinMaterial.diffuse.g, 0.5f);
  EXPECT_FLOAT_EQ(skinMaterial.diffuse.b, 0.25f);
  EXPECT_FLOAT_EQ(skinMaterial.specularPower, 20.0f);
  EXPECT_FLOAT_EQ(skinMaterial.specular.b, 0.3f);
  EXPECT_FLOAT_EQ(skinMaterial.emissive.b, 0.4f);
  EXPECT_EQ(skinMaterial.textureName, "Textures\\SKIN.PNG");
  EXPECT_TRUE(fs::equivalent(skinMaterial.texturePath, models / "textures" / "skin.png"));
  const ModelMaterial& glass = model.materials[1];
  EXPECT_FLOAT_EQ(glass.diffuse.a, 0.5f);
  EXPECT_EQ(glass.textureName, "textures\\envmap.tga");
  EXPECT_TRUE(fs::equivalent(glass.texturePath, models / "textures" / "envmap.tga"));

  // Keys at their ticks: the arm's rotation at 0 and 40, position at 10, 20, 40; the leg's scale at 0, 60.
  const ModelChannel* armChannel = ChannelOf(model, arm);
  const ModelChannel* legChannel = ChannelOf(model, leg);
  ASSERT_NE(armChannel, nullptr);
  ASSERT_NE(legChannel, nullptr);
  ASSERT_EQ(armChannel->positions.size(), 3u);
  EXPECT_FLOAT_EQ(armChannel->positions[0].frame, 10.0f);
  EXPECT_FLOAT_EQ(armChannel->positions[1].frame, 20.0f);
  EXPECT_FLOAT_EQ(armChannel->positions[1].value.x, 10.0f);
  EXPECT_FLOAT_EQ(armChannel->positions[2].frame, 40.0f);
  ASSERT_EQ(armChannel->rotations.size(), 2u);
  EXPECT_FLOAT_EQ(armChannel->rotations[1].frame, 40.0f);
  ASSERT_EQ(legChannel->scales.size(), 2u);
  EXPECT_FLOAT_EQ(legChannel->scales[1].frame, 60.0f);
  EXPECT_FLOAT_EQ(legChannel->scales[1].value.x, 3.0f);
  EXPECT_FLOAT_EQ(model.lastFrame, 60.0f);
  EXPECT_EQ(model.frameCount, 61);
}

TEST_F(ModelFileTest, TextModelHoldsHierarchyMeshesMaterialsAndKeys) {
  ModelData model;
  ASSERT_TRUE(LoadModelFile(models_ / "walker.x", model));
  ExpectWalker(model, models_);
}

TEST_F(ModelFileTest, TemplatesAndCommentsAreSkipped) {
  std::string text = ReadBytes(models_ / "walker.x");
  constexpr std::size_t kHeaderBytes = 16;
  text.insert(kHeaderBytes,
              "\ntemplate Vector {\n <3D82AB5E-62DA-11cf-AB39-0020AF71E433>\n FLOAT x;\n FLOAT y;\n FLOAT z;\n}\n"
              "template MeshFace {\n <3D82AB5F-62DA-11cf-AB39-0020AF71E433>\n DWORD nFaceVertexIndices;\n"
              " array DWORD faceVertexIndices[nFaceVertexIndices];\n}\n// a comment { \n# another }\n");
  WriteBytes(models_ / "templates.x", text);
  ModelData model;
  ASSERT_TRUE(LoadModelFile(models_ / "templates.x", model));
  ExpectWalker(model, models_);
}

TEST_F(ModelFileTest, BinaryModelHoldsTheSameAsItsTextForm) {
  ModelData model;
  ASSERT_TRUE(LoadModelFile(WriteBinaryWalker(), model));
  ExpectWalker(model, models_);
}

TEST_F(ModelFileTest, CodePage932TextModelLoadsWithItsJapaneseTexture) {
  ModelData model;
  ASSERT_TRUE(LoadModelFile(models_ / "shift_jis.x", model));
  EXPECT_GE(NodeNamed(model, "胴体ソ"), 0);   // names with the trail byte '\'
  const int arm = NodeNamed(model, "腕＋±");  // and '{', '}'
  ASSERT_GE(arm, 0);
  ASSERT_EQ(model.materials.size(), 1u);
  EXPECT_EQ(model.materials[0].textureName, "テクスチャ\\表ソ＋.PNG");
  EXPECT_TRUE(
      fs::equivalent(model.materials[0].texturePath, models_ / fs::path(u8"テクスチャ") / fs::path(u8"表ソ＋.png")));
  EXPECT_EQ(model.frameCount, 46);
  ASSERT_NE(ChannelOf(model, arm), nullptr);
}

TEST_F(ModelFileTest, BinaryModelWithCodePage932Names) {
  // Binary files keep names as stored, in code page 932: the texture and frame names come out UTF-8.
  std::string text = ReadBytes(models_ / "walker.x");
  const std::string from = "Textures\\\\SKIN.PNG";
  text.replace(text.find(from), from.size(), "\x83\x65\x83\x4e\x83\x58\x83\x60\x83\x83\\\x95\x5c\x83\x5c\x81\x7b.png");
  const std::pair<std::string, std::string> legNames[] = {{"Frame Leg", "Frame \x8b\x72\x83\x5c"},  // 脚ソ
                                                          {"{Leg}", "{\x8b\x72\x83\x5c}"}};
  for (const auto& [utf8, shiftJis] : legNames) {
    text.replace(text.find(utf8), utf8.size(), shiftJis);
  }
  const fs::path file = models_ / "shift_jis_binary.x";
  WriteBytes(file, BinaryXWriter::FromText(text));
  ModelData model;
  ASSERT_TRUE(LoadModelFile(file, model));
  const int leg = NodeNamed(model, "脚ソ");
  ASSERT_GE(leg, 0);
  ASSERT_NE(ChannelOf(model, leg), nullptr);
  EXPECT_EQ(ChannelOf(model, leg)->scales.size(), 2u);
  EXPECT_EQ(model.materials[0].textureName, "テクスチャ\\表ソ＋.png");
  EXPECT_TRUE(
      fs::equivalent(model.materials[0].texturePath, models_ / fs::path(u8"テクスチャ") / fs::path(u8"表ソ＋.png")));
}

TEST_F(ModelFileTest, TextureOutsideTheWorkingFolderIsRefused) {
  ModelData model;
  ASSERT_TRUE(LoadModelFile(models_ / "escape.x", model));
  ASSERT_EQ(model.materials.size(), 1u);
  EXPECT_EQ(model.materials[0].textureName, "..\\images\\pattern.png");
  EXPECT_TRUE(model.materials[0].texturePath.empty());  // the file exists, but outside the working folder
  ASSERT_EQ(model.meshes.size(), 1u);
}

TEST_F(ModelFileTest, MissingTextureLeavesThePathEmpty) {
  std::string text = ReadBytes(models_ / "walker.x");
  const std::string from = "textures\\\\envmap.tga";
  text.replace(text.find(from), from.size(), "no_such_texture.tga");
  WriteBytes(scratch_ / "missing_texture.x", text);
  ModelData model;
  ASSERT_TRUE(LoadModelFile(scratch_ / "missing_texture.x", model));
  EXPECT_EQ(model.materials[1].textureName, "no_such_texture.tga");
  EXPECT_TRUE(model.materials[1].texturePath.empty());
}

TEST_F(ModelFileTest, ModelWithoutKeysHasOneFrame) {
  ModelData model;
  ASSERT_TRUE(LoadModelFile(models_ / "escape.x", model));
  EXPECT_TRUE(model.channels.empty());
  EXPECT_FLOAT_EQ(model.lastFrame, 0.0f);
  EXPECT_EQ(model.frameCount, 1);
}

TEST_F(ModelFileTest, BadFilesFailAndLeaveTheModelUntouched) {
  WriteBytes(scratch_ / "empty.x", "");
  WriteBytes(scratch_ / "header_only.x", "xof 0303txt 0032");
  WriteBytes(scratch_ / "garbage.x", "xof 0303txt 0032 }}}{{{ ;;; \"unterminated");
  WriteBytes(scratch_ / "wrong_magic.x", "abc 0303txt 0032\nFrame A {}\n");
  const fs::path files[] = {
      kFixtures / "bad/truncated.x",
      kFixtures / "bad/corrupt.x",
      scratch_ / "empty.x",
      scratch_ / "header_only.x",
      scratch_ / "garbage.x",
      scratch_ / "wrong_magic.x",
      models_ / "no_such_model.x",
      models_,
      kFixtures / "images/pattern.png",
  };
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    ModelData model;
    model.frameCount = 7;
    model.nodes.resize(2);
    EXPECT_FALSE(LoadModelFile(file, model));
    EXPECT_EQ(model.frameCount, 7);
    EXPECT_EQ(model.nodes.size(), 2u);
  }
}

TEST_F(ModelFileTest, DamagedStructuresAreRefused) {
  // Each edit of walker.x leaves data the importer would read out of bounds or loop on; the text
  // and binary forms are both refused, unless the damage exists only in text.
  using namespace std::string_view_literals;
  struct Edit {
    const char* what;
    std::string_view from;
    std::string_view to;
    bool textOnly;
  } const edits[] = {
      {"a material list naming fewer materials than it counts", "{Glass}", "", false},
      {"a stray name among the materials", "{Skin}", "K {Skin}", false},
      {"a normal index past the normals", "3;0,0,0;,\n    3;0,0,0;;", "3;0,0,0;,\n    3;0,0,1;;", false},
      {"normal faces unlike the mesh faces", "3;0,0,0;,\n    3;0,0,0;;", "3;0,0,0;,\n    4;0,0,0,0;;", false},
      {"texture coordinates fewer than the vertices", "MeshTextureCoords {\n    4;", "MeshTextureCoords {\n    3;",
       false},
      {"a face index past the vertices", "3;0,2,3;;", "3;0,2,4;;", false},
      {"a material index past the materials", "    0,\n    1;;", "    0,\n    2;;", false},
      {"a vertex count past the data", "Mesh ArmMesh {\n   4;", "Mesh ArmMesh {\n   4294967295;", false},
      {"a rotation key with three values", "0;4;1.000000,0.000000,0.000000,0.000000;;",
       "0;3;1.000000,0.000000,0.000000;;", false},
      {"an unknown key type", "AnimationKey {\n   1;", "AnimationKey {\n   9;", false},
      {"an unclosed frame", "AnimationSet Walk {", "Frame Open { AnimationSet Walk {", false},
      {"a NUL byte in text", "Frame Leg", "Frame\0Leg"sv, true},
  };
  const std::string text = ReadBytes(models_ / "walker.x");
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    std::string bytes = text;
    const std::size_t at = bytes.find(edit.from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, edit.from.size(), edit.to);
    WriteBytes(scratch_ / "damaged.x", bytes);
    ModelData model;
    EXPECT_FALSE(LoadModelFile(scratch_ / "damaged.x", model));
    if (!edit.textOnly) {
      WriteBytes(scratch_ / "damaged_binary.x", BinaryXWriter::FromText(bytes));
      EXPECT_FALSE(LoadModelFile(scratch_ / "damaged_binary.x", model)) << "binary form";
    }
  }
}

TEST_F(ModelFileTest, CutShortFilesNeverCrash) {
  // Every cut of the text and binary forms either fails or gives a well-formed model.
  const std::string text = ReadBytes(models_ / "walker.x");
  const std::string binary = BinaryXWriter::FromText(text);
  const fs::path cut = scratch_ / "cut.x";
  // Binary lengths and counts are cut at every byte; text at every few (its tokens are longer).
  constexpr std::size_t kTextCutStep = 5;
  const std::pair<const std::string*, std::size_t> forms[] = {{&binary, 1}, {&text, kTextCutStep}};
  for (const auto& [whole, step] : forms) {
    for (std::size_t length = 0; length < whole->size(); length += step) {
      WriteBytes(cut, whole->substr(0, length));
      ModelData model;
      if (LoadModelFile(cut, model)) {
        for (const ModelMesh& mesh : model.meshes) {
          for (const std::uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.positions.size()) << length;
          }
          ASSERT_LT(static_cast<std::size_t>(mesh.material), model.materials.size()) << length;
        }
        ASSERT_GE(model.frameCount, 1) << length;
      }
    }
  }
}

TEST_F(ModelFileTest, CorruptBinaryFilesNeverCrash) {
  // Each byte in turn set to 0xFF: counts and lengths become huge, tokens unknown.
  const std::string binary = BinaryXWriter::FromText(ReadBytes(models_ / "walker.x"));
  const fs::path corrupt = scratch_ / "corrupt.x";
  constexpr char kAllBits = static_cast<char>(0xFF);
  for (std::size_t at = 0; at < binary.size(); ++at) {
    std::string bytes = binary;
    bytes[at] = kAllBits;
    WriteBytes(corrupt, bytes);
    ModelData model;
    if (LoadModelFile(corrupt, model)) {
      for (const ModelMesh& mesh : model.meshes) {
        for (const std::uint32_t index : mesh.indices) {
          ASSERT_LT(index, mesh.positions.size()) << at;
        }
      }
    }
  }
}

TEST_F(ModelFileTest, CorruptTextNumbersNeverCrash) {
  // Each number of the text form in turn replaced by a huge count or a small out-of-range index.
  const std::string text = ReadBytes(models_ / "walker.x");
  constexpr std::size_t kHeaderBytes = 16;
  const fs::path corrupt = scratch_ / "corrupt.x";
  for (std::size_t at = kHeaderBytes; at < text.size(); ++at) {
    const bool startsNumber = std::isdigit(static_cast<unsigned char>(text[at])) &&
                              !std::isdigit(static_cast<unsigned char>(text[at - 1])) && text[at - 1] != '.';
    if (!startsNumber) {
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) {
      ++end;
    }
    for (const char* replacement : {"4294967295", "7"}) {
      std::string bytes = text;
      bytes.replace(at, end - at, replacement);
      WriteBytes(corrupt, bytes);
      ModelData model;
      if (LoadModelFile(corrupt, model)) {
        for (const ModelMesh& mesh : model.meshes) {
          for (const std::uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.positions.size()) << at;
          }
          ASSERT_TRUE(mesh.normals.empty() || mesh.normals.size() == mesh.positions.size()) << at;
        }
      }
    }
  }
}

// The importer copies node names into a 1024-byte field: longer names, counted in UTF-8, never reach it.
TEST_F(ModelFileTest, NamesOf1024BytesOrMoreAreRefused) {
  for (const char* file : {"bad/long_frame_name.x", "bad/long_frame_name_binary.x"}) {
    SCOPED_TRACE(file);
    ModelData model;
    EXPECT_FALSE(LoadModelFile(kFixtures / file, model));
  }
  const auto textFrame = [](const std::string& name) { return "xof 0302txt 0032\nFrame " + name + " {\n}\n"; };
  EXPECT_TRUE(IsWellFormedXFile(textFrame(std::string(1023, 'F'))));
  EXPECT_FALSE(IsWellFormedXFile(textFrame(std::string(1024, 'F'))));
  EXPECT_TRUE(IsWellFormedXFile(BinaryFrame(std::string(1023, 'F'))));
  EXPECT_FALSE(IsWellFormedXFile(BinaryFrame(std::string(1024, 'F'))));
  // 400 half-width katakana in code page 932: 400 bytes in the file, 1200 as UTF-8.
  EXPECT_FALSE(IsWellFormedXFile(BinaryFrame(std::string(400, '\xB6'))));
  EXPECT_TRUE(IsWellFormedXFile(BinaryFrame(std::string(341, '\xB6'))));
  // Strings (texture names) may be longer.
  EXPECT_TRUE(IsWellFormedXFile("xof 0302txt 0032\nMaterial M { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"" +
                                std::string(4096, 't') + "\"; } }\nFrame F {\n}\n"));
}

// The importer reads a stray comma among a material list's entries as an unknown object and skips
// the entry after it, leaving face indices into a list it never filled.
TEST_F(ModelFileTest, StrayCommasInMaterialListsAreRefused) {
  ModelData model;
  EXPECT_FALSE(LoadModelFile(kFixtures / "bad/stray_comma_material.x", model));

  const auto textList = [](const std::string& entries) {
    return "xof 0303txt 0032\nMaterial M { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\n"
           "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; " +
           entries + " } } }\n";
  };
  const std::string inlineMaterial = "Material N { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }";
  const struct {
    std::string entries;
    bool wellFormed;
  } cases[] = {
      {"0;; { M }", true},           {"0, { M }", true},  // the comma ends the index
      {"0,; { M }", true},           {"0;; ; { M } ;", true},
      {"0;; // a, b\n { M }", true}, {"0;; " + inlineMaterial, true},
      {"0;; , { M }", false},        {"0;, { M }", false},
      {"0,, { M }", false},          {"0;; , " + inlineMaterial, false},
      {"0;; { M } , { M }", false},  {"0;; { M } ,", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    EXPECT_EQ(IsWellFormedXFile(textList(c.entries)), c.wellFormed);
    WriteBytes(scratch_ / "list.x", textList(c.entries));
    EXPECT_EQ(LoadModelFile(scratch_ / "list.x", model), c.wellFormed);
  }

  // Binary: a comma token before the reference.
  const auto binaryList = [](bool comma) {
    std::string bytes = "xof 0303bin 0032";
    const auto word = [&bytes](std::uint32_t value, int size) {
      for (int shift = 0; shift < size * 8; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    const auto name = [&](const std::string& text) {
      word(1, 2);
      word(static_cast<std::uint32_t>(text.size()), 4);
      bytes += text;
    };
    const auto integers = [&](std::initializer_list<std::uint32_t> values) {
      word(6, 2);
      word(static_cast<std::uint32_t>(values.size()), 4);
      for (const std::uint32_t value : values)
        word(value, 4);
    };
    const auto floats = [&](int count) {
      word(7, 2);
      word(static_cast<std::uint32_t>(count), 4);
      for (int i = 0; i < count; ++i)
        word(0x3F800000, 4);  // 1.0f
    };
    const auto open = [&] { word(10, 2); };
    const auto close = [&] { word(11, 2); };
    name("Material");
    name("M");
    open();
    floats(11);
    close();
    name("Frame");
    name("F");
    open();
    name("Mesh");
    open();
    integers({3});
    floats(9);
    integers({1, 3, 0, 1, 2});
    name("MeshMaterialList");
    open();
    integers({1, 1, 0});
    if (comma)
      word(19, 2);
    open();
    name("M");
    close();
    close();
    close();
    close();
    return bytes;
  };
  EXPECT_TRUE(IsWellFormedXFile(binaryList(false)));
  EXPECT_FALSE(IsWellFormedXFile(binaryList(true)));
}

}  // namespace

namespace {

// A mesh of three vertices and one face of `corners` corners over them.
std::string ManyCornerFace(std::size_t corners) {
  std::string text = "xof 0303txt 0032\nFrame F {\n Mesh {\n  3;\n  0;0;0;,\n  1;0;0;,\n  0;1;0;;\n  1;\n  " +
                     std::to_string(corners) + ";";
  for (std::size_t c = 0; c < corners; ++c) {
    text += std::to_string(c % 3) + (c + 1 < corners ? "," : ";;\n");
  }
  return text + " }\n}\n";
}

}  // namespace

// The importer's triangulation costs the square of a face's corners: a face past the bound is
// refused with a fault of its own, whatever the file's size.
TEST_F(ModelFileTest, FacesOfMoreThan64CornersAreRefusedWithTheirOwnFault) {
  const struct {
    std::size_t corners;
    MediaFault fault;
  } cases[] = {
      {3, MediaFault::kNone},
      {kMaxModelFaceCorners, MediaFault::kNone},
      {kMaxModelFaceCorners + 1, MediaFault::kTooManyFaceCorners},
      {200000, MediaFault::kTooManyFaceCorners},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corners);
    ExpectCheckAndLoad(ManyCornerFace(c.corners), c.fault);
  }
  EXPECT_NE(DescribeMediaFault(MediaFault::kTooManyFaceCorners).find("64 corners"), std::string_view::npos);
}

namespace {

std::string Repeated(std::size_t times, const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < times; ++i) {
    result += text;
  }
  return result;
}

}  // namespace

// The importer spends about a kilobyte on each frame, mesh and material and matches every material
// of a list with every face: files past the bounds are refused with a fault of their own.
TEST_F(ModelFileTest, ModelsOfTooManyFramesMeshesOrMaterialsAreRefusedWithTheirOwnFault) {
  const std::string header = "xof 0303txt 0032\n";
  const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
  const std::string material = "Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\n";
  const auto meshWithList = [&](std::size_t entries) {
    return "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { " + std::to_string(entries) +
           "; 1; 0; " + Repeated(entries, "{ M } ") + "} } }\n";
  };
  const std::string named = "Material M { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\n";
  const struct {
    const char* what;
    std::string text;
    MediaFault fault;
  } cases[] = {
      {"frames at the bound", header + Repeated(kMaxModelFrames, "Frame { }\n"), MediaFault::kNone},
      {"a frame too many", header + Repeated(kMaxModelFrames + 1, "Frame { }\n"), MediaFault::kTooManyModelObjects},
      {"meshes at the bound", header + "Frame F {\n" + Repeated(kMaxModelMeshes, mesh) + "}\n", MediaFault::kNone},
      {"a mesh too many", header + "Frame F {\n" + Repeated(kMaxModelMeshes + 1, mesh) + "}\n",
       MediaFault::kTooManyModelObjects},
      {"materials at the bound", header + Repeated(kMaxModelMaterials, material) + "Frame F { " + mesh + "}\n",
       MediaFault::kNone},
      {"a material too many", header + Repeated(kMaxModelMaterials + 1, material) + "Frame F { " + mesh + "}\n",
       MediaFault::kTooManyModelObjects},
      {"a material list at the bound", header + named + meshWithList(kMaxModelMaterials), MediaFault::kNone},
      {"a material list of an entry too many", header + named + meshWithList(kMaxModelMaterials + 1),
       MediaFault::kTooManyModelObjects},
      {"material uses at the bound",
       header + named + Repeated(kMaxModelMaterialUses / kMaxModelMaterials, meshWithList(kMaxModelMaterials)),
       MediaFault::kNone},
      {"a material use too many",
       header + named + Repeated(kMaxModelMaterialUses / kMaxModelMaterials, meshWithList(kMaxModelMaterials)) +
           meshWithList(1),
       MediaFault::kTooManyModelObjects},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCheckAndLoad(c.text, c.fault);
  }
  EXPECT_NE(DescribeMediaFault(MediaFault::kTooManyModelObjects).find("256 materials"), std::string_view::npos);
}

// What the check accepts the importer reads as the check does; each refused form here made it
// throw (or read another structure than the check saw), and its accepted neighbour loads.
TEST_F(ModelFileTest, TheCheckRefusesWhatTheImporterCannotRead) {
  const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }";
  const std::string material = "Material M { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\n";
  const struct {
    const char* what;
    std::string body;
    bool wellFormed;
  } cases[] = {
      {"a frame holding a mesh", "Frame F { " + mesh + " }", true},
      {"a reference in a frame", material + "Frame F { { M } " + mesh + " }", false},
      {"a reference in a mesh", material + "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; { M } } }", false},
      {"a reference in a material", material + "Material N { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; { M } }\nFrame F { }", false},
      {"a reference in an animation", "Frame F { }\nAnimationSet S { Animation { { F } } }", true},
      {"a reference without a name in an animation", "Frame F { }\nAnimationSet S { Animation { { } } }", false},
      {"no frame and no mesh", material, false},
      {"a child of a transform matrix",
       "Frame F { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; Frame G { } } }", false},
      {"a transform matrix without its closing ';'",
       "Frame F { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1; } }", false},
      {"numbers without separators", "Frame F { Mesh { 3; 0 0 0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }", false},
      {"a separator too many inside a vector", "Frame F { Mesh { 3; 0;;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }", false},
      {"a separator before a child", "Frame F { ; " + mesh + " }", false},
      {"a count written as a float", "Frame F { Mesh { 3.0; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }", false},
      {"a texture name without its ';'",
       material.substr(0, material.size() - 3) + " TextureFilename { \"a.png\" } }\nFrame F { " + mesh + " }", false},
      {"vertex colours fewer than the vertices",
       "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshVertexColors { 1; 0;1;1;1;1;;; } } }", false},
      {"a template hiding a frame from the check", "template T { <A> { } Frame G { } }\nFrame F { " + mesh + " }",
       false},
      {"a brace in a string of an unknown object", "Frame F { Unknown { \"}\"; } " + mesh + " }", false},
      // A comment mark run on from a string is no comment to the importer, which skips the brace after it.
      {"a comment mark right after a string of an unknown object", "Frame F { " + mesh + " }\nUnknown { \"a\"# {\n }",
       false},
      {"a comment after a string and a space in an unknown object", "Frame F { " + mesh + " }\nUnknown { \"a\" # {\n }",
       true},
      {"a brace in a texture name of a material the importer skips in a frame",
       "Frame F { " + material.substr(0, material.size() - 3) + " TextureFilename { \"{\"; } } " + mesh + " }", false},
      // The importer's float reader takes a comma right after an integer, then a digit, as a
      // decimal comma, cannot start at '.' and stops before a run of 20 digits.
      {"a float written as an integer before a comma", "Frame F { Mesh { 3; 0;0;0;, 1,0;0;, 0;1;0;; 1; 3;0,1,2;; } }",
       false},
      {"a float written as an integer before a comma and a space",
       "Frame F { Mesh { 3; 0;0;0;, 1, 0;0;, 0;1;0;; 1; 3;0,1,2;; } }", true},
      {"a float starting at its point", "Frame F { Mesh { 3; 0;0;0;, .5;0;0;, 0;1;0;; 1; 3;0,1,2;; } }", false},
      {"a float of 20 digits", "Frame F { Mesh { 3; 0;0;0;, 12345678901234567890;0;0;, 0;1;0;; 1; 3;0,1,2;; } }",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "xof 0303txt 0032\n" + c.body + "\n";
    // The importer reads from the line after the header: on the header's line the body is unread.
    if (c.body.find('\n') == std::string::npos) {
      EXPECT_FALSE(IsWellFormedXFile("xof 0303txt 0032 " + c.body + "\n"));
    }
    EXPECT_EQ(IsWellFormedXFile(text), c.wellFormed);
    WriteBytes(scratch_ / "agree.x", text);
    ModelData model;
    EXPECT_EQ(LoadModelFile(scratch_ / "agree.x", model), c.wellFormed);
  }
}

// The importer reads one face per face material and gives the top meshes to a lone top frame in
// place of its own: each refused form here made it read past a mesh's faces (gigabytes allocated or
// a crash) or leak, and its accepted neighbour loads.
TEST_F(ModelFileTest, MaterialListsAndTopMeshesTheImporterMisreadsAreRefused) {
  const std::string material = "Material M { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\n";
  const std::string vertices = "3; 0;0;0;, 1;0;0;, 0;1;0;; ";
  const std::string list = " MeshMaterialList { 1; 1; 0;; { M } }";
  const std::string mesh = "Mesh { " + vertices + "1; 3;0,1,2;; }";
  const struct {
    const char* what;
    std::string body;
    bool wellFormed;
  } cases[] = {
      {"one material list", material + "Frame F { Mesh { " + vertices + "1; 3;0,1,2;;" + list + " } }", true},
      {"two material lists", material + "Frame F { Mesh { " + vertices + "1; 3;0,1,2;;" + list + list + " } }", false},
      {"no face and no face material", "Frame F { Mesh { " + vertices + "0; MeshMaterialList { 1; 0; { M } } } }",
       true},
      {"no face and one face material", material + "Frame F { Mesh { " + vertices + "0;" + list + " } }", false},
      {"a top mesh beside a lone top frame holding a mesh", "Frame F { " + mesh + " }\n" + mesh, false},
      {"a top mesh before a lone top frame holding a mesh", mesh + "\nFrame F { " + mesh + " }", false},
      {"a top mesh beside a lone top frame without a mesh", "Frame F { Frame G { " + mesh + " } }\n" + mesh, true},
      {"a top mesh beside two top frames holding meshes", "Frame F { " + mesh + " }\nFrame G { " + mesh + " }\n" + mesh,
       true},
      {"a lone top frame holding a mesh", "Frame F { " + mesh + " }", true},
      // The importer merges an unnamed frame holding meshes into its parent when it is the parent's
      // only frame and the parent holds no mesh; it drops the frames the merged one holds.
      {"an unnamed only frame holding a mesh", "Frame F { Frame { " + mesh + " } }", true},
      {"an unnamed only frame holding a mesh and a frame", "Frame F { Frame { " + mesh + " Frame G { } } }", false},
      {"an unnamed frame holding a mesh and a frame beside another frame",
       "Frame F { Frame { " + mesh + " Frame G { } } Frame H { } }", true},
      {"a top mesh beside a lone top frame merging its only frame", "Frame F { Frame { " + mesh + " } }\n" + mesh,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCheckAndLoad("xof 0303txt 0032\n" + c.body + "\n",
                       c.wellFormed ? MediaFault::kNone : MediaFault::kBadStructure);
  }
  for (const char* name : {"bad/two_material_lists.x", "bad/top_mesh_beside_root_mesh.x"}) {
    SCOPED_TRACE(name);
    OpenFile file;
    ASSERT_EQ(OpenForReading(kFixtures / name, file), MediaFault::kNone);
    ModelData model;
    EXPECT_EQ(LoadOpenModel(file, model), MediaFault::kBadStructure);
  }
}

namespace {

std::size_t FaceCount(const ModelData& model) {
  std::size_t faces = 0;
  for (const ModelMesh& mesh : model.meshes) {
    faces += mesh.indices.size() / 3;
  }
  return faces;
}

}  // namespace

// Binary forms that the importer, reading the binary bytes itself, took otherwise than the check
// (a crash, gigabytes allocated, a mesh or a frame dropped in silence): each is now refused with
// the structure fault, or loads as the check counted it.
TEST_F(ModelFileTest, BinaryFormsGiveTheCheckedResult) {
  const struct {
    const char* file;
    MediaFault fault;
    XFileCounts counts;
  } cases[] = {
      {"models/binary_brace_name_in_unknown_object.x",
       MediaFault::kNone,
       {.frames = 1, .meshes = 0, .vertices = 0, .faces = 0, .materials = 1}},
      {"models/binary_empty_list_in_material_list.x",
       MediaFault::kNone,
       {.frames = 1, .meshes = 1, .vertices = 3, .faces = 1, .materials = 1}},
      {"models/binary_empty_list_between_meshes.x",
       MediaFault::kNone,
       {.frames = 1, .meshes = 2, .vertices = 6, .faces = 2, .materials = 1}},
      {"models/binary_integer_vertices.x",
       MediaFault::kNone,
       {.frames = 1, .meshes = 1, .vertices = 3, .faces = 1, .materials = 1}},
      {"bad/binary_brace_frame_name.x", MediaFault::kBadStructure, {}},
      {"bad/binary_float_list_as_count.x", MediaFault::kBadStructure, {}},
      {"bad/binary_separator_before_count.x", MediaFault::kBadStructure, {}},
      {"bad/binary_empty_top_name.x", MediaFault::kBadStructure, {}},
      {"bad/unnamed_frame_merged_with_its_frames.x", MediaFault::kBadStructure, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    XFileCounts counts;
    EXPECT_EQ(CheckXFileStructure(ReadBytes(kFixtures / c.file), &counts), c.fault);
    OpenFile file;
    ASSERT_EQ(OpenForReading(kFixtures / c.file, file), MediaFault::kNone);
    ModelData model;
    model.frameCount = 7;
    EXPECT_EQ(LoadOpenModel(file, model), c.fault);
    if (c.fault != MediaFault::kNone) {
      EXPECT_EQ(model.frameCount, 7);
      continue;
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(model.nodes.size(), counts.frames);
    EXPECT_EQ(model.meshes.size(), counts.meshes);
    EXPECT_EQ(model.materials.size(), counts.materials);
    EXPECT_EQ(FaceCount(model), counts.faces);
  }
  // The integers stand for their values.
  ModelData model;
  ASSERT_TRUE(LoadModelFile(kFixtures / "models/binary_integer_vertices.x", model));
  ASSERT_EQ(model.meshes.size(), 1u);
  const ModelMesh& mesh = model.meshes[0];
  ASSERT_EQ(mesh.indices.size(), 3u);
  const ModelVector3 expected[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (std::size_t corner = 0; corner < 3; ++corner) {
    const ModelVector3& p = mesh.positions[mesh.indices[corner]];
    EXPECT_EQ(p.x, expected[corner].x);
    EXPECT_EQ(p.y, expected[corner].y);
    EXPECT_EQ(p.z, expected[corner].z);
  }
}

// The importer reads only text: a binary name must be one text name token, as it is.
TEST_F(ModelFileTest, BinaryNamesTextCannotSpellAreRefused) {
  const struct {
    std::string name;
    bool wellFormed;
  } cases[] = {
      {"Frame_1", true},
      {"1st", true},
      {"a#b", true},
      {"a//b", true},
      {"\x8b\x72", true},  // 脚
      {"{", false},
      {"}", false},
      {"", false},
      {"a b", false},
      {"a;b", false},
      {"a,b", false},
      {"#a", false},
      {"//a", false},
      {"12", false},
      {"-1.5", false},
      {"a\"b", false},
      {"template", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsWellFormedXFile(BinaryFrame(c.name)), c.wellFormed);
  }
  // A string with a quote: the importer's text reader ends it there.
  std::string text = ReadBytes(models_ / "walker.x");
  const std::string from = "textures\\\\envmap.tga";
  text.replace(text.find(from), from.size(), "envmap.tga");
  std::string quoted = BinaryXWriter::FromText(text);
  EXPECT_TRUE(IsWellFormedXFile(quoted));
  quoted[quoted.find("envmap") + 3] = '"';
  EXPECT_FALSE(IsWellFormedXFile(quoted));
}

// Every float of a binary file reaches the model as the same float: the text written for the
// importer reads back bit for bit, however short or long its decimal form must be.
TEST_F(ModelFileTest, BinaryFloatsReachTheModelBitForBit) {
  std::vector<float> values = {0.1f,        -0.0f,       1e-30f,       3.4028235e38f, -1.17549435e-38f, 1.4e-45f,
                               16777216.0f, 123.456787f, 0.333333343f, 7.0e-7f,       9.99999975e-6f,   -2.5e20f};
  std::uint32_t bits = 0x12345678;
  while (values.size() < 60) {
    bits = bits * 1664525u + 1013904223u;  // any finite float
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) {
      values.push_back(value);
    }
  }
  // A mesh for each value, of one triangle (v, 0, 0), (0, v, 1), (1, 1, v): no two of its
  // vertices close enough for the importer to join them.
  const auto word = [](std::string& out, std::uint32_t value, std::size_t size) {
    out.append(reinterpret_cast<const char*>(&value), size);
  };
  std::string meshes;
  for (const float value : values) {
    meshes += std::string("\x01\x00\x04\x00\x00\x00Mesh\x0a\x00", 12);
    word(meshes, 6, 2);  // the vertex count
    word(meshes, 1, 4);
    word(meshes, 3, 4);
    word(meshes, 7, 2);
    word(meshes, 9, 4);
    for (const float coordinate : {value, 0.0f, 0.0f, 0.0f, value, 1.0f, 1.0f, 1.0f, value}) {
      meshes.append(reinterpret_cast<const char*>(&coordinate), sizeof coordinate);
    }
    word(meshes, 6, 2);  // one face of three corners
    word(meshes, 5, 4);
    for (const std::uint32_t number : {1u, 3u, 0u, 1u, 2u}) {
      word(meshes, number, 4);
    }
    word(meshes, 11, 2);
  }
  WriteBytes(scratch_ / "floats.x", BinaryFrame("F", meshes));
  ModelData model;
  ASSERT_TRUE(LoadModelFile(scratch_ / "floats.x", model));
  ASSERT_EQ(model.meshes.size(), values.size());
  std::vector<std::uint32_t> loaded;
  for (const ModelMesh& loadedMesh : model.meshes) {
    for (const ModelVector3& p : loadedMesh.positions) {
      for (const float value : {p.x, p.y, p.z}) {
        std::uint32_t read = 0;
        std::memcpy(&read, &value, sizeof read);
        loaded.push_back(read);
      }
    }
  }
  for (const float value : values) {
    SCOPED_TRACE(value);
    std::uint32_t wanted = 0;
    std::memcpy(&wanted, &value, sizeof wanted);
    EXPECT_GE(std::count(loaded.begin(), loaded.end(), wanted), 3);
  }
}

// The check's own refusals, called directly: the importer would throw on each of these anyway,
// so a load test could not see a check gone lenient.
TEST_F(ModelFileTest, TheCheckItselfRefusesMissingKeysStringsAndUnknownCodes) {
  const std::string mesh = "Mesh { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;; 1; 3;0,1,2;; ";
  const std::string material = "Material M { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; ";
  const std::string weights = "SkinWeights { \"F\"; 1; 0; 1.0; " +
                              std::string("1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }");
  const std::string keys = "Frame F { }\nAnimationSet S { Animation { { F } AnimationKey { 2; ";
  const struct {
    const char* what;
    std::string body;
    bool wellFormed;
  } cases[] = {
      {"position keys as many as announced", keys + "2; 0;3;1.0,2.0,3.0;;, 10;3;1.0,2.0,3.0;;; } } }", true},
      {"an animation key announcing more keys than it gives", keys + "3; 0;3;1.0,2.0,3.0;;, 10;3;1.0,2.0,3.0;;; } } }",
       false},
      {"a texture name", material + "TextureFilename { \"a.png\"; } }\nFrame F { " + mesh + "} }", true},
      {"a texture name without its string", material + "TextureFilename { } }\nFrame F { " + mesh + "} }", false},
      {"skin weights", "Frame F { " + mesh + weights + " } }", true},
      {"skin weights without their bone name",
       "Frame F { " + mesh + weights.substr(0, 14) + weights.substr(weights.find("1;")) + " } }", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "xof 0303txt 0032\n" + c.body + "\n";
    EXPECT_EQ(CheckXFileStructure(text) == MediaFault::kNone, c.wellFormed);
    EXPECT_EQ(CheckXFileStructure(BinaryXWriter::FromText(text)) == MediaFault::kNone, c.wellFormed) << "binary";
  }
  // A binary template of tokens the check knows (a GUID, DWORD, a name, ';'), then with an unknown code.
  const auto templateWith = [](std::uint16_t code) {
    std::string body("\x1f\x00\x01\x00\x01\x00\x00\x00T\x0a\x00\x05\x00", 13);
    body += std::string(16, '\x11');
    body += std::string("\x29\x00\x01\x00\x01\x00\x00\x00x\x14\x00", 11);
    body.append(reinterpret_cast<const char*>(&code), 2);
    body += std::string("\x0b\x00", 2);
    std::string frame = BinaryFrame("F");
    return frame.insert(16, body);
  };
  EXPECT_EQ(CheckXFileStructure(templateWith(20)), MediaFault::kNone);  // another ';'
  for (const std::uint16_t code : {21, 99}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CheckXFileStructure(templateWith(code)), MediaFault::kBadStructure);
  }
}
