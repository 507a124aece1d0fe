// Music and sounds on SDL2_mixer with the generated media (one track at a time, stop rewinds), and music that will not
// play.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL2/SDL_mixer.h>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_path.h"
#include "platform/core/device.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kTitleTrack = 10;
constexpr int kStageTrack = 3;

// Plays the generated media, which may not have been built; its tests are skipped in that case.
class Music : public SdlBackEndTest {
 protected:
  void SetUp() override {
    SdlBackEndTest::SetUp();
    if (IsSkipped())
      return;
    std::filesystem::path media = KESTROVAN_MEDIA;
    // This one file stands for the whole folder.
    if (!std::filesystem::is_regular_file(media / "sound" / "happypop.mp3")) {
      GTEST_SKIP() << "the generated media folder is not built";
    }
    SetMediaRoot(media);
  }
  void TearDown() override {
    SdlBackEndTest::TearDown();
    // The media root outlives the test, so it goes back to the working folder.
    SetMediaRoot(std::filesystem::current_path());
  }
};

// Music files of the test fixtures.
class MusicFaults : public SdlBackEndTest {
 protected:
  void SetUp() override {
    SdlBackEndTest::SetUp();
    // There is no early return on a skip: the root is set either way, and TearDown puts it back.
    SetMediaRoot(KESTROVAN_FIXTURES);
  }
  void TearDown() override {
    SdlBackEndTest::TearDown();
    SetMediaRoot(std::filesystem::current_path());
  }
};

// What the core refuses the SDL back end refuses alike, with the same one line; what the core
// accepts and the sound device cannot open gives the device's line and fault. Either way the
// decoders' own lines reach no terminal and the track held at that number stays.
TEST_F(MusicFaults, MusicThatWillNotPlayIsNamedOnceAndTheHeldTrackStays) {
  const struct {
    const char* path;
    const char* named;  // as the line names it
    const char* why;
    // Tells the two kinds of refusal apart: a file the core finds unreadable, and one that gets
    // past the core and fails at the device.
    int error;
  } cases[] = {
      {"bad\\damaged_bodies.mp3", "bad/damaged_bodies.mp3", "bad structure", kErrorFileUnreadable},
      {"bad\\one_frame.mp3", "bad/one_frame.mp3", "bad structure", kErrorFileUnreadable},
      {"bad\\lyrics_mark_in_frame.mp3", "bad/lyrics_mark_in_frame.mp3", "refused by the sound device",
       kErrorDeviceFailure},
  };
  // A good track goes into the slot first, so that a refused load has something it could wrongly
  // replace.
  LoadMusicFile("sounds\\tone.mp3", kStageTrack);
  ASSERT_EQ(Engine().errorWord, kErrorNone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each case, or the error of the case before could pass for this one's.
    Engine().errorWord = kErrorNone;
    testing::internal::CaptureStderr();
    LoadMusicFile(c.path, kStageTrack);
    // The whole output is compared, so an extra line from a decoder fails as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("media file \"") + c.named + "\" (looked for in " +
                                                          MediaRoot().string() + "): " + c.why + "\n");
    EXPECT_EQ(Engine().errorWord, c.error);
    ASSERT_TRUE(Engine().music[kStageTrack].has_value());
    EXPECT_EQ(Engine().music[kStageTrack]->gamePath, "sounds\\tone.mp3");
  }
  PlayMusicOnce(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the held track still plays";
}

TEST_F(Music, OneTrackPlaysAtATimeAndStopEndsIt) {
  LoadMusicFile("sound\\happypop.mp3", kTitleTrack);
  LoadMusicFile("sound\\HORAIZON.MP3", kStageTrack);
  ASSERT_EQ(Engine().errorWord, kErrorNone);
  PlayMusicLooped(kTitleTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  PlayMusicOnce(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // The mixer has a single music channel and says only that something plays, so the engine's own
  // record has to tell which track it is.
  EXPECT_EQ(Engine().musicPlaying.track, kStageTrack);
  StopMusicTrack(kTitleTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping a track that is not playing leaves the other";
  StopMusicTrack(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  PlayMusicOnce(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "a stopped track plays again from its start";
}

TEST_F(Music, EmptyTracksPlayNothing) {
  // Nothing was loaded under either number, and the calls must pass without starting music.
  PlayMusicOnce(kTitleTrack);
  PlayMusicLooped(6);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}
TEST_F(Music, EveryGeneratedSoundLoadsAndPlaysFromItsDecodedSamples) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KESTROVAN_MEDIA) / "sound")) {
    const std::string name = entry.path().filename().string();
    // Other files in the folder, such as the music, are passed over.
    if (entry.path().extension() != ".wav" && entry.path().extension() != ".WAV")
      continue;
    SCOPED_TRACE(name);
    const std::string gamePath = "sound\\" + name;
    // Each sound goes into the same number, replacing the one before.
    LoadSoundFile(gamePath.c_str(), 1);
    ASSERT_EQ(Engine().errorWord, kErrorNone);
    PlaySoundOnce(1);
    // Channel -1 asks for the count of all playing channels. StopSound ends each sound before the
    // next starts, which keeps the count at 1.
    EXPECT_EQ(Mix_Playing(-1), 1);
    StopSound(1);
    ++checked;
  }
  // Without this the test would pass on a folder holding no sounds at all.
  EXPECT_GT(checked, 0);
}

TEST_F(Music, TheDevicePlaysTheProbedBytesAndNeverReadsTheFileAgain) {
  const std::filesystem::path media = KESTROVAN_MEDIA;
  std::string mp3;
  // The second argument is the size limit, 64 MiB.
  ASSERT_TRUE(ReadWholeFile(media / "sound" / "happypop.mp3", 64u << 20, mp3));
  const std::filesystem::path garbage = std::filesystem::temp_directory_path() / "kestrovan_not_music.mp3";
  std::ofstream(garbage, std::ios::binary) << std::string(4096, 'x');
  struct Case {
    const char* what;
    std::string bytes;           // what the core read and probed
    std::filesystem::path file;  // what the record names: swapped after the check
    bool playable;
  };
  // In the first two cases the bytes are good and the file is not; in the last it is the reverse.
  // The expected results therefore hold only if the device goes by the bytes and leaves the path
  // alone.
  const Case cases[] = {
      {"checked music, file swapped for garbage", mp3, garbage, true},
      {"checked music, file gone", mp3, std::filesystem::temp_directory_path() / "kestrovan_no_such.mp3", true},
      {"no music read, a valid file named", "", media / "sound" / "happypop.mp3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shared between this test and the record, so that both can let go of it below.
    auto bytes = std::make_shared<const std::string>(c.bytes);
    Engine().music[kTitleTrack] =
        MusicRecord{"sound\\happypop.mp3", c.file, MusicFileInfo{}, Engine().nextSerial++, bytes};
    ASSERT_EQ(DeviceLoadMusic(kTitleTrack), c.playable);
    if (!c.playable) {
      Engine().music[kTitleTrack].reset();
      continue;
    }
    Engine().music[kTitleTrack].reset();  // the back end keeps the bytes while the track is loaded
    // With the record gone this drops the test's last hold on the bytes, and playing works only if
    // the back end kept its own.
    bytes.reset();
    // This record carries no bytes, so the track can play only from what the device took at its
    // load.
    Engine().music[kTitleTrack] =
        MusicRecord{"sound\\happypop.mp3", c.file, MusicFileInfo{}, Engine().nextSerial++, nullptr};
    PlayMusicLooped(kTitleTrack);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Gives the mixer time to go on decoding, so that bytes released too early would have a chance
    // to show.
    WaitMilliseconds(100);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    StopMusicTrack(kTitleTrack);
  }
  // The other odd path was never created, so there is only this file to remove.
  std::filesystem::remove(garbage);
}
}  // namespace
