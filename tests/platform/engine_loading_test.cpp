// Loading media through the core's decoders: real sizes, replacement, the colour key, bad files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "platform/core/decoders/image_file.h"
#include "platform/core/decoders/media_path.h"
#include "platform/core/media_fault.h"

namespace {

// A path as the game writes it and the error code its load must leave.
struct BadFile {
  const char* path;
  int expectedError;
};

}  // namespace

TEST_F(EngineTest, ImagesLoadWithTheirRealSizeAndMode) {
  // The three paths also differ in letter case and in their separators, and each has to find its
  // file. The call without a mode argument, used for image 41, gives the mip-mapped kind.
  LoadImageFileMode("images\\pattern.png", 40, kImageModeExact);
  LoadImageFile("IMAGES\\Pattern_RLE.tga", 41);
  LoadImageFileMode("images/pattern_top_down.tga", 42, kImageModeMip);
  ASSERT_EQ(errorWord, kErrorNone);
  for (int image : {40, 41, 42}) {
    ASSERT_TRUE(ImageExists(image));
    EXPECT_EQ(Engine().images[static_cast<std::size_t>(image)]->pixels->width, 3);
    EXPECT_EQ(Engine().images[static_cast<std::size_t>(image)]->pixels->height, 2);
  }
  EXPECT_EQ(Engine().images[40]->mode, ImageMode::kExact);
  EXPECT_EQ(Engine().images[41]->mode, ImageMode::kMipMapped);
  EXPECT_EQ(Engine().images[42]->mode, ImageMode::kMipMapped);
}

TEST_F(EngineTest, OnlyLoadModeOneIsExact) {
  struct Case {
    int mode;
    ImageMode expected;
  };
  // The value 257 has a low byte of 1, so it would come out exact if the mode were cut to eight
  // bits before the comparison.
  const Case cases[] = {
      {1, ImageMode::kExact},       {0, ImageMode::kMipMapped},  {2, ImageMode::kMipMapped},
      {3, ImageMode::kMipMapped},   {-1, ImageMode::kMipMapped}, {255, ImageMode::kMipMapped},
      {257, ImageMode::kMipMapped},
  };
  // Each case gets a number of its own, so a load that failed could not pass on the image left by
  // the case before.
  int image = 50;
  for (const Case& c : cases) {
    LoadImageFileMode("images\\pattern.png", image, c.mode);
    ASSERT_TRUE(ImageExists(image)) << "mode " << c.mode;
    EXPECT_EQ(Engine().images[static_cast<std::size_t>(image)]->mode, c.expected) << "mode " << c.mode;
    ++image;
  }
}

TEST_F(EngineTest, ColourKeyAppliesToLaterLoadsOnly) {
  LoadImageFile("images\\pattern.bmp", 108);
  // The key is worked into the alpha bytes while a picture loads. Image 108 is already held and
  // stays opaque, though it comes from the same file as image 30.
  SetTransparentColour(255, 0, 255);
  LoadImageFile("images\\pattern.bmp", 30);
  const DecodedImage& before = *Engine().images[108]->pixels;
  const DecodedImage& after = *Engine().images[30]->pixels;
  EXPECT_FALSE(Engine().images[108]->keyed);
  EXPECT_TRUE(Engine().images[30]->keyed);
  // Pixels are four bytes each in rows of three, so this is (1 * 3 + 0) * 4 = 12, and the alpha
  // byte sits at 15.
  const std::size_t magenta = (1 * 3 + 0) * 4;  // row 1, column 0
  EXPECT_EQ(before.rgba[magenta + 3], 255);
  EXPECT_EQ(after.rgba[magenta + 3], 0);
  EXPECT_EQ(after.rgba[0 + 3], 255);  // red stays
}

TEST_F(EngineTest, LoadingIntoAUsedImageReplacesItAndAFailedLoadKeepsIt) {
  LoadImageFile("images\\pattern.png", 108);
  PlaceSprite(106, 0, 0, 108);
  // The serial tells one loaded picture from another under the same number, so a changed serial
  // proves that the picture was replaced.
  const std::uint64_t first = Engine().images[108]->serial;
  LoadImageFile("images\\keyed.bmp", 108);
  EXPECT_NE(Engine().images[108]->serial, first);
  // Sprite 106 was not touched; its width follows the picture now held at 108, from 3 to 4.
  EXPECT_EQ(GetSpriteWidth(106), 4);
  LoadImageFile("images\\missing.png", 108);
  EXPECT_EQ(errorWord, kErrorFileMissing);
  EXPECT_EQ(GetSpriteWidth(106), 4);
  RemoveImage(108);
  EXPECT_FALSE(ImageExists(108));
}

// All pictures held at once share a budget of 256 MB of pixels: large_grey.png holds 64,000,000
// bytes, medium_grey.png 16,000,000. A removed picture gives its bytes back; one being replaced
// does not count against its replacement.
TEST_F(EngineTest, PicturesHeldAtOnceStayInsideTheirBudget) {
  for (int image = 1; image <= 4; ++image) {
    LoadImageFile("images\\large_grey.png", image);
    ASSERT_TRUE(ImageExists(image)) << image;
  }
  // Leaves 3 x 64,000,000 bytes, and the medium picture brings that to 208,000,000.
  RemoveImage(4);
  LoadImageFile("images\\medium_grey.png", 5);
  EXPECT_TRUE(ImageExists(5));
  // The total stays at 208,000,000 because the old picture at 1 is not counted. Counting both
  // would give 272,000,000, over the budget, and the load would fail.
  LoadImageFile("images\\large_grey.png", 1);
  EXPECT_TRUE(ImageExists(1));
  // Makes sure that the loads up to here left no code, so the one checked below belongs to the
  // refused load.
  ASSERT_EQ(errorWord, kErrorNone);

  testing::internal::CaptureStderr();
  LoadImageFile("images\\large_grey.png", 4);  // 4 x 64 MB + 16 MB
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "media file \"images/large_grey.png\" (looked for in " +
                                                        MediaRoot().string() +
                                                        "): pictures held at once would pass their 256 MB budget\n");
  EXPECT_FALSE(ImageExists(4));
  EXPECT_EQ(errorWord, kErrorFileUnreadable);
  EXPECT_EQ(Engine().images[1]->pixels->width, 4000) << "the pictures held stay";
}

TEST_F(EngineTest, BadImageFilesLeaveTheNumberFree) {
  // Damaged content gives the unreadable code. A path that is absolute or climbs out of the media
  // folder gives the same code as a file that is not there, so the game cannot tell the two apart.
  const BadFile files[] = {
      {"bad\\corrupt.png", kErrorFileUnreadable},
      {"bad\\empty.png", kErrorFileUnreadable},
      {"bad\\truncated.png", kErrorFileUnreadable},
      {"bad\\truncated.bmp", kErrorFileUnreadable},
      {"bad\\not_a_picture.png", kErrorFileUnreadable},
      {"no\\such.png", kErrorFileMissing},
      {"..\\fixtures\\images\\pattern.png", kErrorFileMissing},
      {"", kErrorFileMissing},
      {"/etc/passwd", kErrorFileMissing},
  };
  int image = 1;
  for (const BadFile& f : files) {
    ClearError();
    LoadImageFile(f.path, image);
    EXPECT_FALSE(ImageExists(image)) << f.path;
    EXPECT_EQ(errorWord, f.expectedError) << f.path;
    ++image;
  }
  // A null path must be survived as well and leave its number free; the error code is not checked
  // here.
  LoadImageFile(nullptr, image);
  EXPECT_FALSE(ImageExists(image));
}

// PNGs that pass every check before the decoder and fail while libpng reads their rows: each is
// bad structure, and a load leaves a free number free and a held picture as it was.
TEST_F(EngineTest, PngRowsThatFailToDecodeLeaveTheNumberAsItWas) {
  const struct {
    const char* path;
    const char* what;
  } cases[] = {
      {"bad\\damaged_deflate.png", "a block of the reserved deflate type after the first row"},
      {"bad\\wrong_data_crc.png", "the image data's CRC wrong, its bytes whole"},
      {"bad\\half_the_rows.png", "a whole deflate stream of one row where two are announced"},
      {"bad\\row_filter_9.png", "the second row's filter byte 9"},
  };
  const std::string folder = MediaRoot().string();
  // Number 20 holds a good picture through every case. Its serial shows whether it was replaced,
  // and the copy of its pixels whether a failed decode wrote into it.
  LoadImageFile("images\\keyed.bmp", 20);
  ASSERT_TRUE(ImageExists(20));
  const std::uint64_t held = Engine().images[20]->serial;
  const std::vector<std::uint8_t> heldPixels = Engine().images[20]->pixels->rgba;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = c.path;
    // The file is opened here without the engine's path lookup, so the backslashes have to be
    // turned into slashes first.
    std::replace(file.begin(), file.end(), '\\', '/');
    std::ifstream stream(MediaRoot() / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // Filled with odd values beforehand, to show that a failed decode leaves the caller's picture
    // alone.
    DecodedImage image{7, 9, {1}};
    // Decoding from memory shows the exact fault. The load calls below leave only the general
    // unreadable code, which could not tell bad structure from a truncated file.
    EXPECT_EQ(DecodeImageBytes("p.png", bytes, image), MediaFault::kBadStructure);
    EXPECT_EQ(image.width, 7);

    ClearError();
    testing::internal::CaptureStderr();
    // One load goes to a free number and one to the held picture. The second adds no line, since
    // file and reason are the same.
    LoadImageFile(c.path, 21);
    LoadImageFile(c.path, 20);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "media file \"" + file + "\" (looked for in " + folder + "): bad structure\n");
    EXPECT_EQ(errorWord, kErrorFileUnreadable);
    EXPECT_FALSE(ImageExists(21));
    ASSERT_TRUE(ImageExists(20));
    EXPECT_EQ(Engine().images[20]->serial, held);
    EXPECT_EQ(Engine().images[20]->pixels->rgba, heldPixels);
  }
}

TEST_F(EngineTest, LoadedModelStartsShownAtTheOriginStoppedAtFrameZero) {
  // Number 2 holds no object yet. The load must not pick up this position, so the object still
  // starts at 0.
  SetObjectPos(2, 5, 5, 5);
  LoadObjectFile("models\\walker.x", 2);
  ASSERT_TRUE(HasObject(2));
  EXPECT_TRUE(IsObjectShown(2));
  EXPECT_EQ(GetObjectPosZ(2), 0.0f);
  EXPECT_EQ(GetObjectAngleX(2), 0.0f);
  EXPECT_EQ(GetObjectAnimFrame(2), 0.0f);
  const ObjectRecord& o = *Engine().objects[2];
  EXPECT_EQ(o.scalePercent.y, 100.0f);
  EXPECT_EQ(o.source, ObjectSource::kModel);
  EXPECT_FALSE(o.model->meshes.empty());
  EXPECT_EQ(o.animationLength, o.model->lastFrame);
  // A frame passes without moving the animation: a loaded model does not play until told to.
  ShowFrame();
  EXPECT_EQ(GetObjectAnimFrame(2), 0.0f);
}

TEST_F(EngineTest, BadModelAndSoundFilesLeaveTheNumberFree) {
  // Lambdas without captures convert to plain function pointers, so one table can pair each load
  // call with the check for its kind.
  const auto modelHeld = [](int number) { return HasObject(number); };
  const auto soundHeld = [](int number) { return Engine().sounds[number].has_value(); };
  const auto trackHeld = [](int number) { return Engine().music[number].has_value(); };
  // Sounds and tracks can use number 9 again and again because each of their loads fails and
  // leaves it free. The second case gives a picture file to the model loader, which must refuse it
  // by its content.
  const struct {
    void (*load)(const char* path, int number);
    bool (*held)(int number);
    int number;
    BadFile file;
  } cases[] = {
      {LoadObjectFile, modelHeld, 1, {"bad\\truncated.x", kErrorFileUnreadable}},
      {LoadObjectFile, modelHeld, 2, {"bad\\corrupt.png", kErrorFileUnreadable}},
      {LoadObjectFile, modelHeld, 3, {"models\\none.x", kErrorFileMissing}},
      {LoadSoundFile, soundHeld, 9, {"bad\\corrupt.wav", kErrorFileUnreadable}},
      {LoadSoundFile, soundHeld, 9, {"bad\\truncated.wav", kErrorFileUnreadable}},
      {LoadSoundFile, soundHeld, 9, {"sounds\\none.wav", kErrorFileMissing}},
      {LoadMusicFile, trackHeld, 9, {"bad\\lone_sync.mp3", kErrorFileUnreadable}},
      {LoadMusicFile, trackHeld, 9, {"bad\\no_frames.mp3", kErrorFileUnreadable}},
      {LoadMusicFile, trackHeld, 9, {"sounds\\none.mp3", kErrorFileMissing}},
  };
  for (const auto& c : cases) {
    ClearError();
    c.load(c.file.path, c.number);
    EXPECT_FALSE(c.held(c.number)) << c.file.path;
    EXPECT_EQ(errorWord, c.file.expectedError) << c.file.path;
  }
  // Playing the numbers whose loads failed must put no audio event in the frame, so nothing half
  // loaded is left behind to play.
  PlaySoundOnce(9);
  PlayMusicOnce(9);
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->audio.empty());
}

// Reproducers of decoder crashes, hangs and memory explosions: each load call refuses its file
// (before the decoder allocates its pixels or the importer reads its names) and leaves the number free.
TEST_F(EngineTest, HostileMediaFilesAreRefusedByTheLoadCalls) {
  // Pictures, models and tracks can all use number 5, since each kind has its own set of numbers.
  for (const char* picture : {"bad\\cut_in_text.png", "bad\\header_only.png", "bad\\explosion.png",
                              "bad\\huge_side.bmp", "bad\\huge_area.tga"}) {
    ClearError();
    LoadImageFile(picture, 5);
    EXPECT_FALSE(ImageExists(5)) << picture;
    EXPECT_EQ(errorWord, kErrorFileUnreadable) << picture;
  }
  for (const char* model : {"bad\\long_frame_name.x", "bad\\long_frame_name_binary.x"}) {
    ClearError();
    LoadObjectFile(model, 5);
    EXPECT_FALSE(HasObject(5)) << model;
    EXPECT_EQ(errorWord, kErrorFileUnreadable) << model;
  }
  for (const char* track :
       {"bad\\cut_frame.mp3", "bad\\broken_chain.mp3", "bad\\rate_change.mp3", "bad\\mode_change.mp3"}) {
    ClearError();
    LoadMusicFile(track, 5);
    EXPECT_FALSE(Engine().music[5].has_value()) << track;
    EXPECT_EQ(errorWord, kErrorFileUnreadable) << track;
  }
  ClearError();
  // The counterpart to the refusals above: a file that must still load, so that stricter checks on
  // tracks do not turn away good ones.
  LoadMusicFile("sounds\\end_tags.mp3", 5);
  EXPECT_EQ(errorWord, kErrorNone);
  EXPECT_TRUE(Engine().music[5].has_value());
}

// A file that cannot be loaded writes one line naming it (with '/' between folders, as it is looked
// up), the folder and why; once per file and reason.
TEST_F(EngineTest, FailedLoadsSayWhichFileWhereAndWhy) {
  // The message gives the folder as MediaRoot() returns it, so the expected text is built from the
  // same call.
  const std::string folder = MediaRoot().string();
  const struct {
    void (*load)(const char*, int);
    const char* path;
    const char* named;
    const char* why;
  } cases[] = {
      {LoadImageFile, "images\\absent.png", "images/absent.png", "not found"},
      {LoadImageFile, "bad\\cut_in_text.png", "bad/cut_in_text.png", "truncated"},
      {LoadImageFile, "bad\\explosion.png", "bad/explosion.png", "picture too large"},
      {LoadObjectFile, "bad\\corrupt.x", "bad/corrupt.x", "bad structure"},
      {LoadObjectFile, "..\\outside.x", "../outside.x", "refused path"},
      {LoadSoundFile, "sounds", "sounds", "not a regular file"},
      {LoadSoundFile, "bad\\truncated.wav", "bad/truncated.wav", "truncated"},
      {LoadMusicFile, "bad\\cut_frame.mp3", "bad/cut_frame.mp3", "truncated"},
      {LoadMusicFile, "sounds\\absent.mp3", "sounds/absent.mp3", "not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStderr();
    // The two loads differ only in their number, which shows that a repeated fault is recognised
    // by file and reason, not by the number asked for.
    c.load(c.path, 6);
    c.load(c.path, 7);  // the game retrying: no second line
    const std::string written = testing::internal::GetCapturedStderr();
    // Position 0 means that the line starts with this text. More detail may follow the reason, so
    // the whole line is not compared; the newline count then rules out a second line.
    EXPECT_EQ(written.find(std::string("media file \"") + c.named + "\" (looked for in " + folder + "): " + c.why), 0u)
        << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
  }
  // A load that succeeds must write nothing at all.
  testing::internal::CaptureStderr();
  LoadImageFile("images\\pattern.png", 6);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With the lines of missing files turned off (a program that has said the folder holds no media),
// a missing file still fails as missing, silently, and a damaged one is still named.
TEST_F(EngineTest, MissingFilesAreNotNamedWhileTurnedOffButDamagedOnesAre) {
  SetMissingMediaReported(false);
  testing::internal::CaptureStderr();
  LoadImageFile("images\\absent.png", 6);
  // Checked before the next load, which leaves a code of its own.
  EXPECT_EQ(errorWord, kErrorFileMissing);
  LoadImageFile("bad\\cut_in_text.png", 7);
  const std::string written = testing::internal::GetCapturedStderr();
  // Turned back on as soon as the output is taken, so the setting covers just the two loads of
  // this test.
  SetMissingMediaReported(true);
  EXPECT_EQ(written, "media file \"bad/cut_in_text.png\" (looked for in " + MediaRoot().string() + "): truncated\n");
  EXPECT_FALSE(ImageExists(6));
}

// A model texture that cannot be found or decoded loads the model untextured, without an engine
// error, and names the texture once, in the form of every media fault.
TEST_F(EngineTest, ModelTexturesThatCannotBeLoadedAreNamedOnce) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders; anything
  // left under the same name is cleared next.
  const fs::path base = fs::temp_directory_path() / ("kestrovan-model-textures-" + std::to_string(getpid()));
  fs::remove_all(base);
  // The media folder sits one level below the scratch folder, so secret.png really exists just
  // outside it. A refusal of the paths leading there must therefore come from the path and not
  // from a missing file.
  const fs::path root = base / "root";
  fs::create_directories(root / "models");
  std::ofstream(base / "secret.png") << "x";
  // The link's own name lies inside the media folder and only its target is outside, so checking
  // the spelling of the path is not enough to refuse it.
  fs::create_symlink(base / "secret.png", root / "models" / "link_out.png");
  // Opening a named pipe for reading normally blocks until something writes to it, so a loader
  // that treated it as a plain file could hang here.
  ASSERT_EQ(mkfifo((root / "models" / "fifo.png").c_str(), 0600), 0);
  fs::copy_file(fs::path(KESTROVAN_FIXTURES) / "bad" / "truncated.png", root / "models" / "cut.png");
  HarnessSetMediaRoot(root);
  const std::string folder = MediaRoot().string();
  // A relative texture name is looked up from the model's own folder, hence the models/ in front;
  // an absolute one is named as written. The four backslashes in the second case are two in the
  // model file, and stand for one separator.
  const struct {
    const char* texture;  // as the model file writes it
    const char* named;    // as the line names it
    const char* why;
  } cases[] = {
      {"absent.png", "models/absent.png", "not found"},
      {"..\\\\..\\\\secret.png", "models/../../secret.png", "refused path"},
      {"/etc/hostname", "/etc/hostname", "refused path"},
      {"link_out.png", "models/link_out.png", "refused path"},
      {"fifo.png", "models/fifo.png", "not a regular file"},
      {"cut.png", "models/cut.png", "truncated"},
  };
  int object = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    // Each case writes a new file, because a model is parsed once per run and an old name would
    // bring back the previous case's model.
    const std::string model = "models\\m" + std::to_string(object) + ".x";
    // The smallest model that uses a texture: one triangle whose single material names the file.
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the load reads it.
    std::ofstream(root / "models" / ("m" + std::to_string(object) + ".x"))
        << "xof 0303txt 0032\nMaterial Skin {\n 1.0;1.0;1.0;1.0;;\n 0.0;\n 0.0;0.0;0.0;;\n 0.0;0.0;0.0;;\n"
        << " TextureFilename {\n  \"" << c.texture << "\";\n }\n}\n"
        << "Mesh Plate {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n"
        << " MeshMaterialList {\n  1;\n  1;\n  0;;\n  {Skin}\n }\n}\n";
    ClearError();
    testing::internal::CaptureStderr();
    LoadObjectFile(model.c_str(), object);
    LoadObjectFile(model.c_str(), object + 1);  // the same file again: no second line
    const std::string written = testing::internal::GetCapturedStderr();
    // The bad texture costs the model only its picture: the object exists and no error code is
    // left, so the written line is the sole sign of the fault.
    EXPECT_TRUE(HasObject(object));
    EXPECT_EQ(errorWord, kErrorNone);
    EXPECT_EQ(written.find(std::string("media file \"") + c.named + "\" (looked for in " + folder + "): " + c.why), 0u)
        << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    // Each case takes two object numbers, 10 and 11 for the first and 20 and 21 for the last of
    // the six.
    object += 2;
  }
  fs::remove_all(base);
}
