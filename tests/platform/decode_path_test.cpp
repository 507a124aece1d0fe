// Media path rules: separators, ASCII case fallback, refusal of paths that leave the working folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/decoders/media_path.h"
#include "platform/core/decoders/text_encoding.h"

namespace fs = std::filesystem;

namespace {

// A scratch working folder:
//   root/white.png  root/score/Digit0.PNG  root/score/melonpan.png  root/モデル/敵.x
//   root/モデル/TEX/肌.tga  root/link_out -> (outside root)  outside/secret.png
class MediaPathTest : public ::testing::Test {
 protected:
  // Builds a fresh tree for each test. The test name and process id go into the folder name, so
  // tests running side by side in separate processes don't share files, and the removal first
  // clears anything left under the same name. The media root is set last, once the whole tree is
  // in place.
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    base_ = fs::temp_directory_path() / ("kestrovan-path-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(base_);
    root_ = base_ / "root";
    for (const char* file :
         {"white.png", "score/Digit0.PNG", "score/melonpan.png", "モデル/敵.x", "モデル/TEX/肌.tga"}) {
      // The cast to char8_t makes fs::path read the bytes as UTF-8, so the Japanese names don't
      // depend on how the library treats plain char strings.
      Touch(root_ / fs::path(reinterpret_cast<const char8_t*>(file)));
    }
    Touch(base_ / "outside" / "secret.png");
    // The link sits inside the root and its target outside, so "link_out/secret.png" stays inside
    // as text, with no "..", and only following the link shows that it leaves.
    fs::create_directory_symlink(base_ / "outside", root_ / "link_out");
    SetMediaRoot(root_);
  }

  void TearDown() override {
    // The media root outlives the fixture object, so it is pointed away from the scratch folder
    // before that folder is deleted.
    SetMediaRoot(".");
    fs::remove_all(base_);
  }

  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the one-byte file is complete
    // before anything opens it. An existing file is truncated, and a link would be written through
    // to its target.
    std::ofstream(file) << "x";
  }

  fs::path InRoot(const char* relative) const { return root_ / fs::path(reinterpret_cast<const char8_t*>(relative)); }

  fs::path base_;
  fs::path root_;
};

// Also used for texture names, where gamePath starts from the model's folder but expected is still
// relative to the root.
struct PathCase {
  const char* gamePath;
  const char* expected;  // relative to the root; nullptr when refused
};

TEST_F(MediaPathTest, GamePathsResolveOrAreRefused) {
  const PathCase cases[] = {
      {"white.png", "white.png"},
      {"score\\melonpan.png", "score/melonpan.png"},  // backslash separator
      {"score/melonpan.png", "score/melonpan.png"},
      {"score\\\\melonpan.png", "score/melonpan.png"},  // doubled separator
      {".\\white.png", "white.png"},
      {"SCORE\\digit0.png", "score/Digit0.PNG"},  // case fallback on every component
      {"score\\Digit0.PNG", "score/Digit0.PNG"},
      {"WHITE.PNG", "white.png"},
      {"モデル\\敵.X", "モデル/敵.x"},  // Japanese names, ASCII case fallback
      {"モデル\\tex\\肌.TGA", "モデル/TEX/肌.tga"},
      {"score\\..\\white.png", "white.png"},  // ".." that stays inside
      {"missing.png", nullptr},
      {"score\\missing.png", nullptr},
      {"score", nullptr},  // a folder is not a media file
      {"", nullptr},
      {"..\\outside\\secret.png", nullptr},  // ".." leading out
      {"score\\..\\..\\outside\\secret.png", nullptr},
      {"/etc/passwd", nullptr},  // absolute
      {"\\etc\\passwd", nullptr},
      {"C:\\white.png", nullptr},         // drive
      {"link_out\\secret.png", nullptr},  // a link leading out
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.gamePath);
    const std::optional<fs::path> resolved = ResolveMediaPath(c.gamePath);
    if (c.expected == nullptr) {
      // The message after << is evaluated only when the expectation fails, which means resolved
      // holds a value, so the dereference never meets an empty optional.
      EXPECT_FALSE(resolved.has_value()) << resolved->string();
    } else {
      // ASSERT leaves the test at once, which keeps the dereferences below from running on an
      // empty result.
      ASSERT_TRUE(resolved.has_value());
      EXPECT_TRUE(fs::equivalent(*resolved, InRoot(c.expected)));
      // equivalent() compares the files themselves, not their spelling. This check adds that the
      // result carries the name as stored on disk: "SCORE\digit0.png" must come back ending in
      // "Digit0.PNG".
      EXPECT_EQ(resolved->filename(), InRoot(c.expected).filename());
    }
  }
}

// The load calls open through the same rules, reading the file that was checked, and say why not.
TEST_F(MediaPathTest, OpenedFilesFollowThePathRules) {
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
  // blocking open would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((root_ / "pipe.png").c_str(), 0600), 0);
  // A link to itself can never be resolved to a file. It is expected as a refused path, unlike the
  // dangling link below, which counts as not found.
  fs::create_symlink("loop.png", root_ / "loop.png");
  fs::create_symlink("white.png", root_ / "alias.png");
  // The target exists but is a device outside the root. The expected fault is kRefusedPath, not
  // kNotRegularFile, so leaving the root outranks the file type.
  fs::create_symlink("/dev/zero", root_ / "zero.png");
  fs::create_symlink("gone.png", root_ / "dangling.png");
  const struct {
    const char* gamePath;
    MediaFault fault;
    const char* real;  // relative to the root, when opened
  } cases[] = {
      {"white.png", MediaFault::kNone, "white.png"},
      {"SCORE\\digit0.png", MediaFault::kNone, "score/Digit0.PNG"},
      {"alias.png", MediaFault::kNone, "white.png"},  // a link that stays inside
      {"missing.png", MediaFault::kNotFound, nullptr},
      {"dangling.png", MediaFault::kNotFound, nullptr},
      {"score", MediaFault::kNotRegularFile, nullptr},
      {"pipe.png", MediaFault::kNotRegularFile, nullptr},  // never blocks
      {"loop.png", MediaFault::kRefusedPath, nullptr},
      {"zero.png", MediaFault::kRefusedPath, nullptr},
      {"link_out\\secret.png", MediaFault::kRefusedPath, nullptr},
      {"..\\outside\\secret.png", MediaFault::kRefusedPath, nullptr},
      {"/etc/passwd", MediaFault::kRefusedPath, nullptr},
      {"", MediaFault::kRefusedPath, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gamePath);
    // A new object for each case, so IsOpen() can't report a file opened by an earlier one.
    OpenFile opened;
    EXPECT_EQ(OpenMediaFile(c.gamePath, opened), c.fault);
    EXPECT_EQ(opened.IsOpen(), c.real != nullptr);
    if (c.real != nullptr) {
      // fstat asks about the descriptor itself and stat about the expected path. Equal inode
      // numbers show that the open handle is on the right file, which comparing path strings could
      // not.
      struct stat openedStatus {};
      ASSERT_EQ(fstat(opened.Descriptor(), &openedStatus), 0);
      struct stat expectedStatus {};
      ASSERT_EQ(stat(InRoot(c.real).c_str(), &expectedStatus), 0);
      EXPECT_EQ(openedStatus.st_ino, expectedStatus.st_ino);
      EXPECT_EQ(opened.Path(), *ResolveMediaPath(c.gamePath));
    }
  }
}

// Resolves a path once, then replaces what is on disk under that name before opening it. An
// earlier successful resolve must not be enough: OpenResolvedMediaFile has to judge the file as it
// is at the moment of opening.
TEST_F(MediaPathTest, ResolvedFilesOpenOnlyWhileThePathRulesStillAllowThem) {
  const std::optional<fs::path> resolved = ResolveMediaPath("score\\melonpan.png");
  ASSERT_TRUE(resolved.has_value());
  const fs::path file = *resolved;
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas can't capture anything and receive both paths as
    // arguments.
    void (*swap)(const fs::path& file, const fs::path& base);
    MediaFault fault;
  } cases[] = {
      {"unchanged", [](const fs::path&, const fs::path&) {}, MediaFault::kNone},
      {"a link inside",
       [](const fs::path& f, const fs::path&) {
         fs::remove(f);
         // A relative link target is looked up from the link's own folder, so this points to
         // score/Digit0.PNG, inside the root.
         fs::create_symlink("Digit0.PNG", f);
       },
       MediaFault::kNone},
      {"a link out",
       [](const fs::path& f, const fs::path& b) {
         fs::remove(f);
         fs::create_symlink(b / "outside" / "secret.png", f);
       },
       MediaFault::kRefusedPath},
      {"a FIFO",
       [](const fs::path& f, const fs::path&) {
         fs::remove(f);
         mkfifo(f.c_str(), 0600);
       },
       MediaFault::kNotRegularFile},
      {"removed", [](const fs::path& f, const fs::path&) { fs::remove(f); }, MediaFault::kNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old entry must go before Touch. Otherwise Touch would write through the link left by an
    // earlier case, or block opening the FIFO for writing. Removing a name that doesn't exist is
    // not an error.
    fs::remove(file);
    Touch(file);
    c.swap(file, base_);
    OpenFile opened;
    EXPECT_EQ(OpenResolvedMediaFile(file, opened), c.fault);
    EXPECT_EQ(opened.IsOpen(), c.fault == MediaFault::kNone);
  }
  OpenFile opened;
  EXPECT_EQ(OpenResolvedMediaFile(base_ / "outside" / "secret.png", opened), MediaFault::kRefusedPath);
  // As text this path begins with the root, yet score/../.. climbs to the scratch folder above it,
  // so comparing the leading part alone would accept it.
  EXPECT_EQ(OpenResolvedMediaFile(root_ / "score" / ".." / ".." / "outside" / "secret.png", opened),
            MediaFault::kRefusedPath);
  EXPECT_EQ(OpenResolvedMediaFile("white.png", opened), MediaFault::kRefusedPath) << "only resolved (absolute) paths";
  // The same object went through all three refusals above and must still hold no file.
  EXPECT_FALSE(opened.IsOpen());
}

// The explicit length of 12 covers the nine characters of "white.png", the NUL and ".x". Built
// from a plain C string, the view would end at the NUL and name a file that exists.
TEST_F(MediaPathTest, EmbeddedNulIsRefused) {
  EXPECT_FALSE(ResolveMediaPath(std::string_view("white.png\0.x", 12)).has_value());
}

TEST_F(MediaPathTest, ExactNameWinsOverCaseFallback) {
  // Now two names in the folder differ only by case, which needs a case-sensitive file system. The
  // request matches one of them exactly.
  Touch(root_ / "score" / "DIGIT0.PNG");
  const std::optional<fs::path> resolved = ResolveMediaPath("score\\DIGIT0.PNG");
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->filename(), "DIGIT0.PNG");
}

TEST_F(MediaPathTest, RelativeRootFollowsTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(root_);
  SetMediaRoot(".");
  const std::optional<fs::path> resolved = ResolveMediaPath("score\\melonpan.png");
  // Restored before the assertions, since a failing ASSERT would return early and leave later
  // tests in a folder that TearDown deletes. It also means the resolved path must still work after
  // the current folder has changed.
  fs::current_path(previous);
  ASSERT_TRUE(resolved.has_value());
  EXPECT_TRUE(fs::equivalent(*resolved, root_ / "score" / "melonpan.png"));
}

TEST_F(MediaPathTest, TextureNamesResolveBesideTheModel) {
  const fs::path model = InRoot("モデル/敵.x");
  // Kept in a named string because the table below stores only its c_str() pointer. The bytes are
  // written as escapes since the source file itself is UTF-8.
  const std::string shiftJisName = "tex\\\x94\xa7.TGA";  // 肌 in code page 932, wrong case
  const PathCase cases[] = {
      {"TEX\\肌.tga", "モデル/TEX/肌.tga"},
      {"tex/肌.TGA", "モデル/TEX/肌.tga"},
      {shiftJisName.c_str(), "モデル/TEX/肌.tga"},
      {"..\\white.png", "white.png"},  // ".." that stays inside the working folder
      {"..\\score\\MELONPAN.png", "score/melonpan.png"},
      {"..\\..\\outside\\secret.png", nullptr},  // leads outside the working folder
      {"..\\link_out\\secret.png", nullptr},
      {"/tmp/secret.png", nullptr},
      {"C:\\textures\\肌.tga", nullptr},
      {"肌.tga", nullptr},  // not beside the model
      {"", nullptr},
      {"\xff\xfe", nullptr},  // neither UTF-8 nor code page 932
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.gamePath);
    // Names start from the folder holding the model, while the limit is still the media root. From
    // モデル, "..\white.png" reaches the root and is accepted, and one more ".." leaves it and is
    // refused.
    const std::optional<fs::path> resolved = ResolveModelTexturePath(model, c.gamePath);
    if (c.expected == nullptr) {
      EXPECT_FALSE(resolved.has_value()) << resolved->string();
    } else {
      ASSERT_TRUE(resolved.has_value());
      EXPECT_TRUE(fs::equivalent(*resolved, InRoot(c.expected)));
    }
  }
}

TEST_F(MediaPathTest, ModelOutsideTheWorkingFolderGetsNoTextures) {
  // The picture really exists beside the model path, so a missing texture can't be the reason for
  // the empty result.
  Touch(base_ / "outside" / "skin.png");
  EXPECT_FALSE(ResolveModelTexturePath(base_ / "outside" / "model.x", "skin.png").has_value());
}

struct EncodingCase {
  std::string bytes;
  bool validUtf8;
  // nullopt means the bytes could not be read as text at all. Empty input is different: it is
  // valid and gives an empty string.
  std::optional<std::string> utf8;  // what Utf8FromFileText gives
};

TEST(TextEncodingTest, Utf8ValidityAndCodePage932) {
  const EncodingCase cases[] = {
      {"plain ascii", true, "plain ascii"},
      {"", true, ""},
      {"体験版", true, "体験版"},
      {"\x91\xcc\x8c\xb1\x94\xc5", false, "体験版"},  // code page 932
      {"\x95\x5c\x83\x5c\x81\x7b", false, "表ソ＋"},  // trail bytes '\', '\', '{'
      {"\xb1\xb2", false, "ｱｲ"},                      // half-width katakana
      {"\xc0\xaf", false, "ﾀｯ"},                      // overlong '/' in UTF-8, katakana in code page 932
      {"\xed\xa0\x80", false, std::nullopt},          // UTF-8 surrogate
      {"\xf4\x90\x80\x80", false, std::nullopt},      // past U+10FFFF
      {"\xe4\xbd", false, "菴"},                      // UTF-8 cut short
      {"ab\x81", false, std::nullopt},                // code page 932 cut short
      {"\xff\xfe", false, std::nullopt},
      {"\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80"},  // U+1F600
  };
  for (const EncodingCase& c : cases) {
    // PrintToString escapes unprintable bytes, so a failure message stays readable for input that
    // isn't valid text.
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    // The two results are checked separately because invalid UTF-8 may still convert. Valid UTF-8
    // must come back unchanged, while "\xe4\xbd" fails the check and is then read as one code page
    // 932 character.
    EXPECT_EQ(IsValidUtf8(c.bytes), c.validUtf8);
    EXPECT_EQ(Utf8FromFileText(c.bytes), c.utf8);
  }
}

TEST_F(MediaPathTest, LeadingSeparatorIsRefusedEvenWhenTheRestNamesAFile) {
  const fs::path model = InRoot("モデル/敵.x");
  // Without their leading separator these name files that exist.
  ASSERT_TRUE(ResolveMediaPath("white.png").has_value());
  ASSERT_TRUE(ResolveMediaPath("score\\melonpan.png").has_value());
  ASSERT_TRUE(ResolveModelTexturePath(model, "TEX\\肌.tga").has_value());
  // A doubled separator inside a path counts as one, but at the start neither one nor two may be
  // dropped to make the name relative.
  for (const char* gamePath : {"\\white.png", "/white.png", "\\score\\melonpan.png", "\\\\white.png"}) {
    SCOPED_TRACE(gamePath);
    EXPECT_FALSE(ResolveMediaPath(gamePath).has_value());
  }
  for (const char* textureName : {"\\TEX\\肌.tga", "/TEX/肌.tga"}) {
    SCOPED_TRACE(textureName);
    EXPECT_FALSE(ResolveModelTexturePath(model, textureName).has_value());
  }
}

// ASCII capitals sort before small letters, so for "ba.png" the candidates order as BA.png,
// Ba.png, bA.png, ba.PNG and the first is taken. The expected file is never the first one created,
// so a result that followed creation order would fail.
TEST_F(MediaPathTest, CaseFallbackTakesTheFirstMatchInByteOrder) {
  struct Case {
    std::vector<const char*> files;  // created in this order; none named exactly as asked
    const char* gamePath;
    const char* expected;
  };
  const Case cases[] = {
      {{"order/digit1.PNG", "order/Digit1.png", "order/DIGIT1.png"}, "order\\digit1.png", "order/DIGIT1.png"},
      {{"order/a.Wav", "order/A.wav", "order/a.WAV", "order/A.WAV"}, "order\\a.wav", "order/A.WAV"},
      {{"order/Ba.png", "order/bA.png", "order/BA.png", "order/ba.PNG"}, "order\\ba.png", "order/BA.png"},
      {{"order/zz.x", "order/zZ.x", "order/Zz.x", "order/ZZ.X"}, "order\\zz.X", "order/ZZ.X"},
      // A folder component follows the same rule.
      {{"order/music/one.wav", "order/Music/one.wav", "order/MUSIC/one.wav"},
       "order\\musiC\\one.wav",
       "order/MUSIC/one.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamePath);
    // Clears the previous case's files, which could otherwise match too.
    fs::remove_all(root_ / "order");
    for (const char* file : c.files)
      Touch(InRoot(file));
    const std::optional<fs::path> resolved = ResolveMediaPath(c.gamePath);
    ASSERT_TRUE(resolved.has_value());
    // Compares the spelling of every component, folders included. lexically_relative works on text
    // alone, so the root is made canonical first in case the temporary folder is itself reached
    // through a link.
    EXPECT_EQ(resolved->lexically_relative(fs::canonical(root_)), fs::path(c.expected));
  }
}

}  // namespace
