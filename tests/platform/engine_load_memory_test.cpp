// Loading once per run: the parse cache of model files and the memory of bytes that failed to load.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine_fixture.h"
#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/image_file.h"
#include "platform/core/decoders/media_path.h"
#include "platform/core/load_failures.h"
#include "platform/core/media_fault.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class LoadMemoryTest : public ScratchEngineTest {
 protected:
  LoadMemoryTest() : ScratchEngineTest("kestrovan_load_memory") {}
};

struct MediaKind {
  const char* fixture;   // a good file, under the fixtures folder
  const char* gamePath;  // where the test puts it, as the game names it
  void (*load)(const char* path, int number);
  bool (*exists)(int number);
};

bool SoundExists(int sound) {
  return Engine().sounds[static_cast<std::size_t>(sound)].has_value();
}

bool TrackExists(int track) {
  return Engine().music[static_cast<std::size_t>(track)].has_value();
}

bool ImageLoaded(int image) {
  return ImageExists(image);
}

bool ObjectLoaded(int object) {
  return HasObject(object);
}

}  // namespace

TEST_F(LoadMemoryTest, ObjectsLoadedFromOneFileShareOneModelParsedOncePerRun) {
  const fs::path file = scratch_ / "models" / "walker.x";
  WriteBytes(file, ReadBytes(fs::path(KESTROVAN_FIXTURES) / "models" / "walker.x"));
  LoadObjectFile("models\\walker.x", 1);
  LoadObjectFile("MODELS\\Walker.X", 2);  // another spelling of the same file
  ASSERT_TRUE(HasObject(1));
  ASSERT_TRUE(HasObject(2));
  const ObjectRecord& first = *Engine().objects[1];
  const ObjectRecord& second = *Engine().objects[2];
  EXPECT_EQ(first.model.get(), second.model.get());
  EXPECT_NE(first.meshSerial, second.meshSerial);  // each load is its own object
  EXPECT_EQ(second.animationLength, first.model->lastFrame);

  // The file is not read again in this run, however it changes.
  WriteBytes(file, "not a model");
  LoadObjectFile("models\\walker.x", 3);
  ASSERT_TRUE(HasObject(3));
  EXPECT_EQ(Engine().objects[3]->model.get(), first.model.get());

  // A new run reads it afresh.
  HarnessReset();
  HarnessSetMediaRoot(scratch_);
  LoadObjectFile("models\\walker.x", 4);
  EXPECT_FALSE(HasObject(4));
}

// Damaged bytes are named once and never decoded again: the read of the same bytes gives their
// fault before a decoder sees them. The good bytes put back at the same size and modification
// time load.
TEST_F(LoadMemoryTest, DamagedBytesAreNamedOnceAndRefusedAtTheirReadUntilTheGoodBytesReturn) {
  const MediaKind kinds[] = {
      {"models/walker.x", "models\\walker.x", LoadObjectFile, ObjectLoaded},
      {"images/pattern.png", "images\\pattern.png", LoadImageFile, ImageLoaded},
      {"sounds/beep.wav", "sounds\\beep.wav", LoadSoundFile, SoundExists},
      {"sounds/tone.mp3", "sounds\\tone.mp3", LoadMusicFile, TrackExists},
  };
  int number = 1;
  for (const MediaKind& kind : kinds) {
    SCOPED_TRACE(kind.fixture);
    const std::string good = ReadBytes(fs::path(KESTROVAN_FIXTURES) / kind.fixture);
    ASSERT_FALSE(good.empty());
    fs::path file = scratch_ / kind.fixture;
    const std::string damaged(good.size(), '\0');
    WriteBytes(file, damaged);
    testing::internal::CaptureStderr();
    for (int retry = 0; retry < 3; ++retry) {
      ClearError();
      kind.load(kind.gamePath, number);
      ASSERT_FALSE(kind.exists(number)) << "retry " << retry;
      ASSERT_EQ(errorWord, kErrorFileUnreadable) << "retry " << retry;
    }
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;

    // What the next load's decoder would be handed: the fault, in place of the bytes.
    OpenFile opened;
    ASSERT_TRUE(OpenMediaFileOrReport(kind.gamePath, opened));
    std::string bytes;
    EXPECT_TRUE(IsContentFault(ReadOpenFile(opened, UINT32_MAX, bytes)));
    EXPECT_EQ(bytes, damaged) << "read whole, as a decoder would have it";

    const fs::file_time_type failedAt = fs::last_write_time(file);
    WriteBytes(file, good);
    fs::last_write_time(file, failedAt);
    ClearError();
    kind.load(kind.gamePath, number);
    EXPECT_TRUE(kind.exists(number));
    EXPECT_EQ(errorWord, kErrorNone);
    ++number;
  }
}

// Pictures refused because the pictures held fill the budget (large_grey.png holds 64,000,000
// bytes): named at every refusal, and loaded once there is room.
TEST_F(LoadMemoryTest, APictureRefusedByTheBudgetIsTriedAgainWhenThereIsRoom) {
  WriteBytes(scratch_ / "large_grey.png", ReadBytes(fs::path(KESTROVAN_FIXTURES) / "images" / "large_grey.png"));
  for (int image = 1; image <= 4; ++image) {
    LoadImageFile("large_grey.png", image);
    ASSERT_TRUE(ImageExists(image));
  }
  testing::internal::CaptureStderr();
  LoadImageFile("large_grey.png", 5);
  LoadImageFile("large_grey.png", 5);
  const std::string written = testing::internal::GetCapturedStderr();
  const std::string line = "media file \"large_grey.png\" (looked for in " + MediaRoot().string() +
                           "): pictures held at once would pass their 256 MB budget\n";
  EXPECT_EQ(written, line + line);
  EXPECT_FALSE(ImageExists(5));
  RemoveImage(1);
  ClearError();
  LoadImageFile("large_grey.png", 5);
  EXPECT_TRUE(ImageExists(5));
  EXPECT_EQ(errorWord, kErrorNone);
}

// A read that fails (here on a descriptor not open for reading) is named each time and leaves
// nothing remembered: the next load reads the file, and loads it.
TEST_F(LoadMemoryTest, AFileThatFailedToReadIsReadAgainAtTheNextLoad) {
  const fs::path file = scratch_ / "images" / "pattern.png";
  WriteBytes(file, ReadBytes(fs::path(KESTROVAN_FIXTURES) / "images" / "pattern.png"));
  testing::internal::CaptureStderr();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const OpenFile writeOnly(::open(file.c_str(), O_WRONLY | O_CLOEXEC), file);
    DecodedImage image;
    const MediaFault fault = DecodeOpenImage(writeOnly, image);
    ASSERT_EQ(fault, MediaFault::kUnreadable);
    EXPECT_FALSE(DecodedOrReported("images\\pattern.png", writeOnly, fault));
  }
  const std::string written = testing::internal::GetCapturedStderr();
  const std::string line =
      "media file \"images/pattern.png\" (looked for in " + MediaRoot().string() + "): unreadable\n";
  EXPECT_EQ(written, line + line);
  ClearError();
  LoadImageFile("images\\pattern.png", 1);
  EXPECT_TRUE(ImageExists(1));
  EXPECT_EQ(errorWord, kErrorNone);
}

// The memory keeps only faults of bytes read whole; a fault of the moment or of a file never read
// refuses nothing later.
TEST_F(LoadMemoryTest, OnlyFaultsOfBytesReadWholeAreRemembered) {
  const fs::path file = scratch_ / "bad.png";
  WriteBytes(file, "not a picture");
  const struct {
    MediaFault fault;
    bool read;  // the bytes were read before the fault
    bool remembered;
  } cases[] = {
      {MediaFault::kBadStructure, true, true},   {MediaFault::kTruncated, true, true},
      {MediaFault::kTooManyPixels, true, true},  {MediaFault::kOverPictureBudget, true, false},
      {MediaFault::kUnreadable, true, false},    {MediaFault::kDeviceRefused, true, false},
      {MediaFault::kBadStructure, false, false}, {MediaFault::kTooLarge, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(DescribeMediaFault(c.fault)) + (c.read ? ", read" : ", unread"));
    ForgetLoadFailures();
    OpenFile failed;
    ASSERT_EQ(OpenForReading(file, failed), MediaFault::kNone);
    std::string bytes;
    if (c.read) {
      ASSERT_EQ(ReadOpenFile(failed, UINT32_MAX, bytes), MediaFault::kNone);
    }
    RememberLoadFailure(failed, c.fault);

    OpenFile again;
    ASSERT_EQ(OpenForReading(file, again), MediaFault::kNone);
    RefuseKnownLoadFailure(again);
    EXPECT_EQ(ReadOpenFile(again, UINT32_MAX, bytes), c.remembered ? c.fault : MediaFault::kNone);
  }
  // Other bytes at the path read as usual.
  WriteBytes(file, "not a picture either");
  OpenFile changed;
  ASSERT_EQ(OpenForReading(file, changed), MediaFault::kNone);
  RefuseKnownLoadFailure(changed);
  std::string bytes;
  EXPECT_EQ(ReadOpenFile(changed, UINT32_MAX, bytes), MediaFault::kNone);
  EXPECT_EQ(bytes, "not a picture either");
}

TEST_F(LoadMemoryTest, AFailedFileOfANewSizeIsReadAgain) {
  const std::string good = ReadBytes(fs::path(KESTROVAN_FIXTURES) / "models" / "walker.x");
  const fs::path file = scratch_ / "models" / "walker.x";
  WriteBytes(file, good.substr(0, good.size() / 2));  // cut short
  LoadObjectFile("models\\walker.x", 1);
  ASSERT_FALSE(HasObject(1));
  const fs::file_time_type failedAt = fs::last_write_time(file);
  WriteBytes(file, good);
  fs::last_write_time(file, failedAt);  // same time, new size
  LoadObjectFile("models\\walker.x", 1);
  EXPECT_TRUE(HasObject(1));
}

TEST_F(LoadMemoryTest, AFailedFileRewrittenWithinTheSameSecondIsReadAgain) {
  const std::string good = ReadBytes(fs::path(KESTROVAN_FIXTURES) / "models" / "walker.x");
  const fs::path file = scratch_ / "models" / "walker.x";
  WriteBytes(file, std::string(good.size(), '\0'));
  LoadObjectFile("models\\walker.x", 1);
  ASSERT_FALSE(HasObject(1));
  const fs::file_time_type failedAt = fs::last_write_time(file);
  WriteBytes(file, good);
  fs::last_write_time(file, failedAt + std::chrono::nanoseconds(1));  // same size, same second
  LoadObjectFile("models\\walker.x", 1);
  EXPECT_TRUE(HasObject(1));
}
