// Loading once per run: the parse cache of model files and the memory of files that failed to load.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine_fixture.h"
#include "platform/core/file_bytes.h"
#include "platform/core/load_failures.h"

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

// An engine whose working folder is an empty scratch folder the test fills.
class LoadMemoryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scratch_ = fs::path(::testing::TempDir()) / ("kestrovan_load_memory_" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    HarnessSetMediaRoot(scratch_);
  }

  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(scratch_);
  }

  fs::path scratch_;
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

TEST_F(LoadMemoryTest, AFailedFileIsRefusedWithoutReadingUntilItChanges) {
  const MediaKind kinds[] = {
      {"models/walker.x", "models\\walker.x", LoadObjectFile, ObjectLoaded},
      {"images/pattern.png", "images\\pattern.png", LoadImageFile, ImageLoaded},
      {"sounds/beep.wav", "sounds\\beep.wav", LoadSoundFile, SoundExists},
      {"sounds/tone.mp3", "sounds\\tone.mp3", LoadMusicFile, TrackExists},
  };
  constexpr int kRetries = 1000;
  int number = 1;
  for (const MediaKind& kind : kinds) {
    const std::string good = ReadBytes(fs::path(KESTROVAN_FIXTURES) / kind.fixture);
    ASSERT_FALSE(good.empty()) << kind.fixture;
    fs::path file = scratch_ / kind.fixture;
    WriteBytes(file, std::string(good.size(), '\0'));  // damaged, of the good file's size
    ClearError();
    kind.load(kind.gamePath, number);
    EXPECT_FALSE(kind.exists(number)) << kind.fixture;
    EXPECT_EQ(errorWord, kErrorFileUnreadable) << kind.fixture;

    // The good bytes at the same size and modification time: a retry that read the file would load it.
    const fs::file_time_type failedAt = fs::last_write_time(file);
    WriteBytes(file, good);
    fs::last_write_time(file, failedAt);
    for (int retry = 0; retry < kRetries; ++retry) {
      ClearError();
      kind.load(kind.gamePath, number);
      ASSERT_FALSE(kind.exists(number)) << kind.fixture << " retry " << retry;
      ASSERT_EQ(errorWord, kErrorFileUnreadable) << kind.fixture;
    }

    // Changed (a new modification time): read again, and it loads.
    fs::last_write_time(file, failedAt + std::chrono::seconds(1));
    ClearError();
    kind.load(kind.gamePath, number);
    EXPECT_TRUE(kind.exists(number)) << kind.fixture;
    EXPECT_EQ(errorWord, 0) << kind.fixture;
    ++number;
  }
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

TEST_F(LoadMemoryTest, AFailureWhoseFileCannotBeStampedForgetsTheFile) {
  const fs::path file = scratch_ / "bad.png";
  WriteBytes(file, "not a picture");
  OpenFile opened;
  ASSERT_EQ(OpenForReading(file, opened), MediaFault::kNone);
  RememberLoadFailure(opened);
  ASSERT_TRUE(IsKnownLoadFailure(opened));
  // A file that cannot be stamped cannot be shown unchanged: it is read again.
  const OpenFile unstamped(-1, file);
  EXPECT_FALSE(IsKnownLoadFailure(unstamped));
  // A failure of the same path whose status cannot be read (fstat fails on a closed descriptor).
  RememberLoadFailure(unstamped);
  EXPECT_FALSE(IsKnownLoadFailure(unstamped));
  EXPECT_FALSE(IsKnownLoadFailure(opened)) << "the stamp of the earlier failure is no longer trusted";
}
