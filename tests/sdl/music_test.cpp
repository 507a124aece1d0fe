// MP3 music on SDL2_mixer with the generated media: one track at a time, stop rewinds.
#include <filesystem>

#include <SDL2/SDL_mixer.h>

#include "platform/core/media_path.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kTitleTrack = 10;
constexpr int kStageTrack = 3;

class Music : public SdlBackEndTest {
 protected:
  void SetUp() override {
    SdlBackEndTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::path media = KESTROVAN_MEDIA;
    if (!std::filesystem::is_regular_file(media / "sound" / "happypop.mp3")) {
      GTEST_SKIP() << "the generated media folder is not built";
    }
    SetMediaRoot(media);
  }
  void TearDown() override {
    SdlBackEndTest::TearDown();
    SetMediaRoot(std::filesystem::current_path());
  }
};

TEST_F(Music, OneTrackPlaysAtATimeAndStopEndsIt) {
  LoadMusicFile("sound\\happypop.mp3", kTitleTrack);
  LoadMusicFile("sound\\HORAIZON.MP3", kStageTrack);
  ASSERT_EQ(Engine().errorWord, kErrorNone);
  PlayMusicLooped(kTitleTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  PlayMusicOnce(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Engine().musicPlaying.track, kStageTrack);
  StopMusicTrack(kTitleTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping a track that is not playing leaves the other";
  StopMusicTrack(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  PlayMusicOnce(kStageTrack);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "a stopped track plays again from its start";
}

TEST_F(Music, EmptyTracksPlayNothing) {
  PlayMusicOnce(kTitleTrack);
  PlayMusicLooped(6);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}
}  // namespace
