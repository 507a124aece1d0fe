// Soak with damaged media: the game under the runner's random player, from a copy of the generated
// media folder with one file of each kind damaged, runs every frame it is given and keeps its
// memory flat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/run_game.h"
#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tools/headless_runner/input_script.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kSoakFrames = 10000;
constexpr std::uint64_t kSettledFrame = 2000;  // start-up and first loads are done by then
constexpr long kMaxGrowthBytes = 8L << 20;     // resident growth allowed from there to the end
constexpr std::uint64_t kPlayerSeed = 5;
// AddressSanitizer's quarantine of freed blocks grows resident memory by design; in such builds the
// leak checker at exit stands in for the comparison.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTellsLeaks = false;
#else
constexpr bool kResidentMemoryTellsLeaks = true;
#endif

enum class Damage {
  CutInHalf,     // the first half of the file
  BytesFlipped,  // every byte of the second quarter inverted
  BadNumber,     // a ".x" model whose first vertex coordinate reads "1.#IND00"
};

struct DamagedFile {
  const char* path;  // relative to the media folder
  Damage damage;
};

// A model the stage places often, a picture of play, the player's shot and the title music.
constexpr DamagedFile kDamagedFiles[] = {
    {"ザコTypeA/ザコTypeA01.x", Damage::BadNumber},
    {"爆発０１/爆発０２01.png", Damage::CutInHalf},
    {"sound/ポキルショット.wav", Damage::CutInHalf},
    {"sound/happypop.mp3", Damage::BytesFlipped},
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// False when the damage cannot be made (the file is missing or has no vertex to spoil).
bool DamageFile(const fs::path& file, Damage damage) {
  std::string bytes = ReadBytes(file);
  if (bytes.empty()) {
    return false;
  }
  switch (damage) {
    case Damage::CutInHalf:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::BytesFlipped:
      for (std::size_t i = bytes.size() / 4; i < bytes.size() / 2; ++i) {
        bytes[i] = static_cast<char>(~bytes[i]);
      }
      break;
    case Damage::BadNumber: {
      const std::size_t mesh = bytes.find("Mesh ");
      const std::size_t count = mesh == std::string::npos ? mesh : bytes.find(";\n", mesh);
      const std::size_t end = count == std::string::npos ? count : bytes.find(';', count + 2);
      if (end == std::string::npos) {
        return false;
      }
      bytes.replace(count + 2, end - (count + 2), "1.#IND00");
      break;
    }
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return true;
}

// Resident memory of this process, bytes (/proc/self/statm's second field, in pages).
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long sizePages = 0;
  long residentPages = 0;
  statm >> sizePages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE);
}

class DamagedMediaFolder {
 public:
  DamagedMediaFolder() : root_(fs::temp_directory_path() / ("kestrovan-damaged-media-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::copy(KESTROVAN_MEDIA, root_, fs::copy_options::recursive);
  }
  ~DamagedMediaFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  DamagedMediaFolder(const DamagedMediaFolder&) = delete;
  DamagedMediaFolder& operator=(const DamagedMediaFolder&) = delete;

  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

TEST(DamagedMediaSoak, TenThousandFramesWithADamagedFileOfEachKindKeepMemoryFlat) {
  ASSERT_TRUE(fs::is_directory(KESTROVAN_MEDIA)) << "the generated media folder is missing";
  DamagedMediaFolder media;
  for (const DamagedFile& file : kDamagedFiles) {
    ASSERT_TRUE(DamageFile(media.Root() / fs::u8path(file.path), file.damage)) << file.path;
  }

  HarnessReset();
  HarnessSetMediaRoot(media.Root());
  HarnessSetFrameLimit(kSoakFrames);
  HarnessSetFrameHistory(1);
  RandomPlayer player(kPlayerSeed);
  std::uint32_t nextStretchMs = 0;
  std::vector<InputEvent> stretch;
  int lastScene = SceneCode;
  bool inStage = false;  // a switch to the stage was seen: the start-up also runs under its code
  std::uint64_t stageFrames = 0;
  long settledBytes = 0;
  long finalBytes = 0;
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    if (SceneCode != lastScene) {
      lastScene = SceneCode;
      inStage = SceneCode == SceneStage;
    }
    stageFrames += inStage ? 1 : 0;
    if (frame.index + 1 == kSettledFrame) {
      settledBytes = ResidentBytes();
    }
    if (frame.index + 1 == kSoakFrames) {
      finalBytes = ResidentBytes();
    }
    if (HarnessElapsedMs() >= nextStretchMs) {
      stretch.clear();
      nextStretchMs = player.NextStretch(HarnessElapsedMs(), !inStage, stretch);
      for (const InputEvent& e : stretch) {
        HarnessScriptKey(e.atMs, e.code, e.down);
      }
    }
  });
  StartGameEngine();
  RunGame();
  HarnessSetFrameCallback(nullptr);

  EXPECT_EQ(HarnessFrameCount(), kSoakFrames) << "the game ended early";
  EXPECT_GT(stageFrames, kSettledFrame) << "too little play to judge";
  ASSERT_GT(settledBytes, 0);
  ASSERT_GT(finalBytes, 0);
  EXPECT_TRUE(!kResidentMemoryTellsLeaks || finalBytes - settledBytes <= kMaxGrowthBytes)
      << "resident memory " << settledBytes / 1024 << " KB at frame " << kSettledFrame << ", " << finalBytes / 1024
      << " KB at frame " << kSoakFrames;
  std::printf("resident memory: %ld KB at frame %llu, %ld KB at frame %llu\n", settledBytes / 1024,
              static_cast<unsigned long long>(kSettledFrame), finalBytes / 1024,
              static_cast<unsigned long long>(kSoakFrames));
}

}  // namespace
