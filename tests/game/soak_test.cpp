// Soak: the whole game from start-up under the runner's random player, several seeds, with the
// table's invariants checked at every frame call. Longer soaks run the runner by hand, e.g.
//   build-asan/tools/headless_runner/kestrovan-headless --media build/media --random 7 --frames 200000
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/behaviours/fortresses.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/run_game.h"
#include "game/scenes/clear_scene.h"
#include "game/scenes/game_over_scene.h"
#include "game/scenes/results_tally.h"
#include "game/scenes/scene.h"
#include "game/scenes/title_scene.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"
#include "tools/headless_runner/input_script.h"

namespace {

constexpr float kFieldSize = 1000.0f;
constexpr std::uint64_t kSoakFrames = 12000;       // at most 180 s of play per seed
constexpr std::uint64_t kStuckSceneFrames = 1500;  // a title or game over this long is never left
constexpr std::uint64_t kTitleAgainFrames = 120;   // frames of the title after a game over
constexpr std::size_t kMaxReportedFaults = 12;
// The second run starts its clock a minute before the 32-bit wrap, so the wrap falls into play.
struct SoakRun {
  std::uint64_t seed;
  std::uint32_t clockStartMs;
  bool razes = false;       // walks onto the first standing enemy and shoots it every 20 frames
  bool keepsLives = false;  // three lives at every stage frame: the stage is played to its end
};
constexpr SoakRun kRuns[] = {
    {1, kHarnessDefaultClockStart},
    {11, 0xFFFFFFFFu - 60000u},
    {5, kHarnessDefaultClockStart, true},
};
constexpr SoakRun kClearingRun = {1, kHarnessDefaultClockStart, true, true};
constexpr std::uint64_t kRazeEveryFrames = 20;
constexpr float kRazeStandOff = 30.0f;  // field units between the player and its target

// The driver's target: a standing enemy, or -1. Projectiles, wrecks and the item are passed over.
int FirstStandingEnemy() {
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    const Entity& e = EntityTable[slot];
    const bool projectile = e.type == EntityType::Bullet || IsBeamLink(e.type);
    if (e.active && e.type >= EntityType::FortressCore && e.type != EntityType::Wreck && !projectile &&
        e.type != EntityType::MelonPanItem) {
      return slot;
    }
  }
  return -1;
}

// Puts the player beside the target and a shot onto it, as a sharp player would.
void RazeStep() {
  const int target = FirstStandingEnemy();
  if (target < 0 || !EntityTable[kPlayerSlot].active) {
    return;
  }
  const Entity& e = EntityTable[target];
  EntityTable[kPlayerSlot].x = e.x;
  EntityTable[kPlayerSlot].z = e.z < kFieldSize - 2 * kRazeStandOff ? e.z + kRazeStandOff : e.z - kRazeStandOff;
  SpawnEntity(EntityType::Shot, e.x, e.z, 0.0f, kNoEntity);
}

// What one run saw, and the first faults it met.
struct SoakLog {
  std::vector<int> scenes;  // every scene entered, in order
  std::vector<std::string> faults;
  std::uint64_t stageFrames = 0;
  std::uint64_t playerDeaths = 0;
  int maxActive = 0;
  int gameOverFrameSeen = 0;       // the largest GameOverFrame while in the game-over scene
  bool loadingDone = false;        // a stage frame has run: every number of play exists
  std::vector<int> loadedObjects;  // numbers that existed at the first stage frame
  std::vector<int> loadedImages;

  void Fault(std::uint64_t frame, const std::string& what) {
    if (faults.size() < kMaxReportedFaults) {
      faults.push_back("frame " + std::to_string(frame) + " scene " + std::to_string(SceneCode) + ": " + what);
    }
  }
};

std::string SlotText(int slot, const Entity& e) {
  std::ostringstream text;
  text << "slot " << slot << " type " << e.type << " object " << e.object << " at (" << e.x << ", " << e.z << ")";
  return text.str();
}

bool OnField(float v) {
  return std::isfinite(v) && v >= 0.0f && v < kFieldSize;
}

// The table's invariants: slot 0 holds only the player and the player only slot 0; every active
// entity lies on the field, owns an existing object no other entity owns and links only to slots;
// at most one melon-pan item; counters are true.
void CheckTable(std::uint64_t frame, SoakLog& log) {
  int counted[EntityType::Count] = {};
  int fortresses = 0;
  int active = 0;
  std::vector<int> ownerOfObject(kObjectLast + 1, -1);
  for (int slot = 0; slot < kEntitySlotCount; ++slot) {
    const Entity& e = EntityTable[slot];
    if (!e.active) {
      continue;
    }
    ++active;
    if (!IsValidEntityType(e.type)) {
      log.Fault(frame, SlotText(slot, e) + ": unknown type");
      continue;
    }
    ++counted[e.type];
    if ((slot == kPlayerSlot) != (e.type == EntityType::Player)) {
      log.Fault(frame, SlotText(slot, e) + ": the player belongs in slot 0 and nowhere else");
    }
    if (!OnField(e.x) || !OnField(e.z)) {
      log.Fault(frame, SlotText(slot, e) + ": off the field");
    }
    if (e.object < 1 || e.object > kObjectLast) {
      log.Fault(frame, SlotText(slot, e) + ": object out of range");
      continue;
    }
    if (ownerOfObject[e.object] >= 0) {
      log.Fault(frame, SlotText(slot, e) + ": object also held by slot " + std::to_string(ownerOfObject[e.object]));
    }
    ownerOfObject[e.object] = slot;
    if (log.loadingDone && !HasObject(e.object)) {
      log.Fault(frame, SlotText(slot, e) + ": object holds nothing");
    }
    const auto linkInRange = [](int link) { return link == kSpawnFailed || IsValidSlot(link); };
    bool linksInRange = linkInRange(e.parent) && linkInRange(e.leader);
    for (int child : e.children) {
      linksInRange = linksInRange && linkInRange(child);
    }
    if (!linksInRange) {
      log.Fault(frame, SlotText(slot, e) + ": a link names no slot");
    }
    const bool coreWreckStanding = e.type == EntityType::Wreck && WreckPart(e) == 0 && WreckTakenOffCount(e) == 0;
    if (e.type == EntityType::FortressCore || coreWreckStanding) {
      ++fortresses;
    }
  }
  log.maxActive = std::max(log.maxActive, active);
  const struct {
    const char* name;
    int value;
    int type;
  } counters[] = {
      {"GruntCount", GruntCount, EntityType::Grunt},
      {"ScoutCount", ScoutCount, EntityType::Scout},
      {"LeaderCount", LeaderCount, EntityType::Leader},
      {"GruntBCount", GruntBCount, EntityType::GruntB},
  };
  for (const auto& c : counters) {
    if (c.value != counted[c.type]) {
      log.Fault(frame, std::string(c.name) + " " + std::to_string(c.value) + " but " + std::to_string(counted[c.type]) +
                           " in the table");
    }
  }
  if (counted[EntityType::MelonPanItem] > 1) {
    log.Fault(frame, std::to_string(counted[EntityType::MelonPanItem]) + " melon-pan items on the field");
  }
  if (SceneCode == SceneStage && FortressCount != fortresses) {
    log.Fault(frame,
              "FortressCount " + std::to_string(FortressCount) + " but " + std::to_string(fortresses) + " standing");
  }
  if (Lives < 0 || Score < 0 || StageIndex < 0 || StageIndex >= kStagesPerLoop) {
    log.Fault(frame, "Lives " + std::to_string(Lives) + " Score " + std::to_string(Score) + " StageIndex " +
                         std::to_string(StageIndex));
  }
}

// Every object and image that existed at the first stage frame (the loading screen's work) still
// exists: play never removes a number it goes on using.
void CheckLoadedNumbers(std::uint64_t frame, SoakLog& log) {
  if (log.loadedObjects.empty()) {
    for (int object = 1; object <= kObjectLast; ++object) {
      if (HasObject(object)) {
        log.loadedObjects.push_back(object);
      }
    }
    for (int image = 1; image <= kImageTrialInfo; ++image) {
      if (ImageExists(image)) {
        log.loadedImages.push_back(image);
      }
    }
    return;
  }
  for (int object : log.loadedObjects) {
    if (!HasObject(object)) {
      log.Fault(frame, "object " + std::to_string(object) + " of the loading screen is gone");
      return;
    }
  }
  for (int image : log.loadedImages) {
    if (!ImageExists(image)) {
      log.Fault(frame, "image " + std::to_string(image) + " of the loading screen is gone");
      return;
    }
  }
}

SoakLog RunSoak(const SoakRun& run, std::uint64_t frames) {
  ResetEngineAndGame();  // every game global at its program-start value, as at start-up
  HarnessSetClockStart(run.clockStartMs);
  HarnessSetMediaRoot(KESTROVAN_MEDIA);
  HarnessSetFrameLimit(frames);
  HarnessSetFrameHistory(1);

  SoakLog log;
  RandomPlayer player(run.seed);
  std::uint32_t nextStretchMs = 0;
  std::vector<InputEvent> stretch;
  int lastScene = -1;
  bool playerWasDying = false;
  bool sawGameOver = false;
  bool sawClear = false;
  std::uint64_t sceneFrames = 0;  // frame calls since the scene last changed
  HarnessSetFrameCallback([&](const FrameRecord& record) {
    if (SceneCode != lastScene) {
      lastScene = SceneCode;
      log.scenes.push_back(SceneCode);
      sceneFrames = 0;
    }
    const bool inStage = SceneCode == SceneStage && log.scenes.size() > 1;  // the splash runs under 0 too
    if (inStage) {
      ++log.stageFrames;
      log.loadingDone = true;
      CheckLoadedNumbers(record.index, log);
      const bool dying = EntityTable[kPlayerSlot].active && EntityTable[kPlayerSlot].animState == AnimState::Death;
      if (dying && !playerWasDying) {
        ++log.playerDeaths;
      }
      playerWasDying = dying;
    }
    if (SceneCode == SceneGameOver) {
      log.gameOverFrameSeen = std::max(log.gameOverFrameSeen, GameOverFrame);
    }
    // The run ends a little after the title is back, or when the game over is never left.
    ++sceneFrames;
    const bool titleAgain = SceneCode == SceneTitle && (sawGameOver || sawClear);
    if ((titleAgain && sceneFrames == kTitleAgainFrames) ||
        ((SceneCode == SceneTitle || SceneCode == SceneGameOver) && sceneFrames == kStuckSceneFrames)) {
      HarnessCloseWindow();
    }
    sawGameOver = sawGameOver || SceneCode == SceneGameOver;
    sawClear = sawClear || SceneCode == SceneClear;
    CheckTable(record.index, log);
    if (inStage && run.keepsLives) {
      Lives = kNewGameLives;
    }
    if (inStage && run.razes && record.index % kRazeEveryFrames == 0) {
      RazeStep();
    }
    if (HarnessElapsedMs() >= nextStretchMs) {
      stretch.clear();
      nextStretchMs = player.NextStretch(HarnessElapsedMs(), !inStage, stretch);
      for (const InputEvent& e : stretch) {
        HarnessScriptKey(e.atMs, e.code, e.down);
      }
    }
  });
  RunGame();
  HarnessSetFrameCallback(nullptr);
  return log;
}

std::string ScenesText(const std::vector<int>& scenes) {
  std::string text;
  for (int s : scenes) {
    text += std::to_string(s) + " ";
  }
  return text;
}

bool Contains(const std::vector<int>& scenes, int scene, std::size_t from = 0) {
  for (std::size_t i = from; i < scenes.size(); ++i) {
    if (scenes[i] == scene) {
      return true;
    }
  }
  return false;
}

void PrintTo(const SoakRun& run, std::ostream* out) {
  *out << "seed " << run.seed << ", clock from " << run.clockStartMs;
}

class SoakTest : public ::testing::TestWithParam<SoakRun> {};

TEST_P(SoakTest, RandomPlayKeepsTheTableTrueFromTitleToGameOverAndBack) {
  const SoakLog log = RunSoak(GetParam(), kSoakFrames);
  SCOPED_TRACE("scenes: " + ScenesText(log.scenes));
  for (const std::string& fault : log.faults) {
    ADD_FAILURE() << fault;
  }
  ASSERT_TRUE(Contains(log.scenes, SceneTitle));
  ASSERT_TRUE(Contains(log.scenes, SceneStage, 1)) << "the title never started a game";
  EXPECT_GT(log.stageFrames, 1000u);
  EXPECT_GT(log.maxActive, 1);

  // After a game over the game goes back to the title.
  std::size_t gameOver = 0;
  while (gameOver < log.scenes.size() && log.scenes[gameOver] != SceneGameOver) {
    ++gameOver;
  }
  ASSERT_LT(gameOver, log.scenes.size()) << "no game over in " << kSoakFrames << " frames";
  EXPECT_GT(log.gameOverFrameSeen, 0) << "the game-over scene ran none of its frames";
  EXPECT_TRUE(Contains(log.scenes, SceneTitle, gameOver)) << "the game-over scene was never left";
}

TEST(SoakClear, APlayerWhoRazesEveryEnemyClearsTheStageAndComesBackToTheTitle) {
  const SoakLog log = RunSoak(kClearingRun, kSoakFrames);
  SCOPED_TRACE("scenes: " + ScenesText(log.scenes));
  for (const std::string& fault : log.faults) {
    ADD_FAILURE() << fault;
  }
  std::size_t clear = 0;
  while (clear < log.scenes.size() && log.scenes[clear] != SceneClear) {
    ++clear;
  }
  ASSERT_LT(clear, log.scenes.size()) << "the stage was never cleared";
  EXPECT_TRUE(Contains(log.scenes, SceneTitle, clear)) << "the clear scene was never left";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SoakRun>& info) {
                           return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
