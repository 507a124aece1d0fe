// The 3D view of two fixed game frames through the SDL back end (the stage start, and a busy
// moment: a full entity table and every explosion near the player) against stored pictures.
// KESTROVAN_WRITE_PICTURES=1 stores the pictures this build draws instead of comparing.
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "game/behaviours/explosions.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/world_placement.h"
#include "game/scenes/scene.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "platform/core/decoders/media_path.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kPictureTolerance = 2;  // per channel, out of 255
constexpr int kBusyExplosionSteps = 6;
constexpr float kExplosionSpread = 60.0f;  // field units around the player
constexpr float kExplosionHeight = -10.0f;
constexpr int kBusyTypes[] = {EntityType::Grunt,  EntityType::Scout,   EntityType::GruntB, EntityType::GruntC,
                              EntityType::Bullet, EntityType::Missile, EntityType::Leader, EntityType::Shot};

std::string PicturePath(const char* name) {
  return std::string(KESTROVAN_FIXTURES) + "/pictures/" + name;
}

// The 600 by 600 view of the picture last presented, as RGB rows from the top.
std::vector<std::uint8_t> PresentedView() {
  std::vector<std::uint8_t> view;
  view.reserve(static_cast<std::size_t>(kViewSize) * kViewSize * 3);
  const std::vector<std::uint8_t>& picture = LastPresentedPicture();
  for (int y = 0; y < kViewSize; ++y) {
    for (int x = 0; x < kViewSize; ++x) {
      std::size_t at = (static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)) * 4;
      view.insert(view.end(), {picture[at], picture[at + 1], picture[at + 2]});
    }
  }
  return view;
}

class FixedFramePictureTest : public SdlBackEndTest {
 protected:
  void SetUp() override {
    SdlBackEndTest::SetUp();
    if (IsSkipped())
      return;
    SetMediaRoot(KESTROVAN_MEDIA);
    SetTextPointSize(24);
    SetTransparentColour(255, 0, 255);
    CreateLight(1);
    PlacePointLight(1, 0.0f, -155.0f, -270.0f);
    LoadAllResources();
    ResetGame();
    SceneCode = SceneTitle;
    SetScene(SceneStage);
    StageTimeLimit = INT_MAX;
  }

  // A full entity table of mixed enemies and projectiles around the player, and every
  // explosion record running (half billboards, half particle bursts) a few steps in.
  static void MakeBusy() {
    const Entity& player = EntityTable[0];
    for (int attempt = 0; attempt < kEntitySlotCount * 4; ++attempt) {
      int type = kBusyTypes[attempt % std::size(kBusyTypes)];
      float x = player.x + static_cast<float>((attempt * 37) % 400) - 200.0f;
      float z = player.z + static_cast<float>((attempt * 53) % 400) - 200.0f;
      SpawnEntity(type, x, z, static_cast<float>((attempt * 29) % 360), 0);
    }
    for (int e = 0; e < kExplosionPoolSize; ++e) {
      float dx = static_cast<float>((e * 7) % 11) / 10.0f * kExplosionSpread - kExplosionSpread / 2.0f;
      float dz = static_cast<float>((e * 3) % 7) / 6.0f * kExplosionSpread - kExplosionSpread / 2.0f;
      StartExplosion(player.x + dx, player.z + dz, kExplosionHeight, e % 2);
    }
    for (int step = 0; step < kBusyExplosionSteps; ++step) {
      UpdateExplosions();
      ShowFrame();
    }
  }

  // Compares the view just presented with the stored picture, or stores it when asked.
  static void ExpectStoredPicture(const char* name) {
    std::vector<std::uint8_t> view = PresentedView();
    const std::string path = PicturePath(name);
    const char* write = std::getenv("KESTROVAN_WRITE_PICTURES");
    if (write != nullptr && *write == '1') {
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(view.data(), kViewSize, kViewSize, 24, kViewSize * 3,
                                                                SDL_PIXELFORMAT_RGB24);
      ASSERT_NE(surface, nullptr);
      EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
      SDL_FreeSurface(surface);
      return;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    SDL_Surface* stored = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->w, kViewSize);
    ASSERT_EQ(stored->h, kViewSize);
    int worst = 0;
    int differing = 0;
    int worstX = 0, worstY = 0;
    for (int y = 0; y < kViewSize; ++y) {
      const auto* row =
          static_cast<const std::uint8_t*>(stored->pixels) + static_cast<std::ptrdiff_t>(y) * stored->pitch;
      for (int x = 0; x < kViewSize; ++x) {
        int pixelWorst = 0;
        for (int c = 0; c < 3; ++c) {
          int drawn = view[(static_cast<std::size_t>(y) * kViewSize + static_cast<std::size_t>(x)) * 3 +
                           static_cast<std::size_t>(c)];
          pixelWorst = std::max(pixelWorst, std::abs(drawn - row[x * 3 + c]));
        }
        if (pixelWorst != 0)
          ++differing;
        if (pixelWorst > worst) {
          worst = pixelWorst;
          worstX = x;
          worstY = y;
        }
      }
    }
    SDL_FreeSurface(stored);
    EXPECT_LE(worst, kPictureTolerance) << name << ": " << differing << " pixels differ, the most at (" << worstX
                                        << ", " << worstY << ")";
  }
};

TEST_F(FixedFramePictureTest, StageStartLooksAsStored) {
  PlaceWorldAroundPlayer();
  ShowTwoFrames();
  ExpectStoredPicture("stage_start.png");
}

TEST_F(FixedFramePictureTest, BusySceneLooksAsStored) {
  MakeBusy();
  PlaceWorldAroundPlayer();
  ShowTwoFrames();
  ExpectStoredPicture("busy_scene.png");
}
}  // namespace
