// kestrovan-headless: runs the game on the headless back end for a number of frames or until the
// program ends, with scripted or random input, printing one line per scene switch.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/media_folder.h"
#include "game/run_game.h"
#include "game/scenes/scene.h"
#include "game/state/game_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tools/headless_runner/input_script.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitHelp = 0;
constexpr int kExitDone = 0;

struct Options {
  bool help = false;
  std::string media = ".";
  std::uint64_t frames = 0;  // 0: until the program ends; else at least 1
  std::string script;
  std::optional<std::uint64_t> randomSeed;
};

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: kestrovan-headless [--media DIR] [--frames N] [--script FILE] [--random SEED]\n"
               "  --media DIR     the game's working folder (default: the current folder)\n"
               "  --frames N      end after N frame calls, N >= 1 (default: run until the program ends)\n"
               "  --script FILE   timed input, one event per line, in order of time: <ms> <key> down|up,\n"
               "                  <ms> button <n> down|up, <ms> axis x|y <value>,\n"
               "                  <ms> controller <name>, <ms> close\n"
               "                  keys, in any case: %s, or a scan code 0..255\n"
               "  --random SEED   a random player of its own, seeded\n"
               "  --help          this text\n"
               "Each option is given at most once.\n",
               InputScriptKeyNames().c_str());
}

bool ParseCount(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-') {
    return false;
  }
  value = parsed;
  return true;
}

// The options that take a value.
constexpr const char* kValueOptions[] = {"--media", "--script", "--frames", "--random"};

// The option's place in kValueOptions, or -1 when it is none of them.
int ValueOptionIndex(const char* arg) {
  for (std::size_t i = 0; i < std::size(kValueOptions); ++i) {
    if (std::strcmp(arg, kValueOptions[i]) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  bool given[std::size(kValueOptions)] = {};
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(arg, "--help") == 0) {
      options.help = true;
      return true;
    }
    const int option = ValueOptionIndex(arg);
    if (option < 0) {
      std::fprintf(stderr, "kestrovan-headless: unknown option %s\n", ShownForError(arg).c_str());
      return false;
    }
    if (given[option]) {
      std::fprintf(stderr, "kestrovan-headless: %s given twice\n", arg);
      return false;
    }
    given[option] = true;
    if (value == nullptr) {
      std::fprintf(stderr, "kestrovan-headless: %s needs a value\n", ShownForError(arg).c_str());
      return false;
    }
    ++i;
    if (std::strcmp(arg, "--media") == 0) {
      options.media = value;
    } else if (std::strcmp(arg, "--script") == 0) {
      options.script = value;
    } else if (std::strcmp(arg, "--frames") == 0) {
      if (!ParseCount(value, options.frames) || options.frames == 0) {
        std::fprintf(stderr, "kestrovan-headless: bad frame count \"%s\" (at least 1)\n", ShownForError(value).c_str());
        return false;
      }
    } else {
      std::uint64_t seed = 0;
      if (!ParseCount(value, seed)) {
        std::fprintf(stderr, "kestrovan-headless: bad seed \"%s\"\n", ShownForError(value).c_str());
        return false;
      }
      options.randomSeed = seed;
    }
  }
  return true;
}

// False, with a message, when the media folder is missing or not a folder.
bool CheckMediaFolder(const std::string& media) {
  std::error_code error;
  if (!std::filesystem::is_directory(media, error)) {
    std::fprintf(stderr, "kestrovan-headless: media folder \"%s\" %s\n", ShownForError(media).c_str(),
                 std::filesystem::exists(media, error) ? "is not a folder" : "does not exist");
    return false;
  }
  return true;
}

// Says once that the media folder holds none of the game's media, and turns off the line per
// missing file that would follow it.
void ReportFolderWithoutMedia(const std::string& media) {
  if (HoldsAnyGameMedia(media)) {
    return;
  }
  std::fprintf(stderr,
               "kestrovan-headless: media folder \"%s\" holds none of the game's media files; give the "
               "generated media folder (build/media) with --media\n",
               ShownForError(media).c_str());
  SetMissingMediaReported(false);
}

void ScriptEvent(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::Key:
      HarnessScriptKey(e.atMs, e.code, e.down);
      break;
    case InputEventKind::Button:
      HarnessScriptButton(e.atMs, e.code, e.down);
      break;
    case InputEventKind::Axis:
      HarnessScriptAxis(e.atMs, e.code, e.value);
      break;
    case InputEventKind::Controllers:
      HarnessScriptControllers(e.atMs, {e.name});
      break;
    case InputEventKind::CloseWindow:
      HarnessScriptWindowClose(e.atMs);
      break;
  }
}

void PrintState(const char* what, std::uint64_t frame) {
  std::printf("%s frame=%" PRIu64 " time=%" PRIu32 " scene=%d stage=%d score=%d lives=%d\n", what, frame,
              HarnessElapsedMs(), SceneCode, StageIndex, Score, Lives);
}

// The last line of a run; result is what the game's entry returned, or "limit" when the runner
// ended the program at the frame limit.
void PrintEnd(const std::string& result) {
  std::printf("end frames=%" PRIu64 " time=%" PRIu32 " scene=%d stage=%d score=%d lives=%d highscore=%d result=%s\n",
              HarnessFrameCount(), HarnessElapsedMs(), SceneCode, StageIndex, Score, Lives, HighScore, result.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each scene line shows at once in a long soak
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  if (options.help) {
    PrintUsage(stdout);
    return kExitHelp;
  }
  if (!CheckMediaFolder(options.media)) {
    return kExitUsage;
  }
  ScriptParseResult script;
  if (!options.script.empty()) {
    script = LoadInputScript(options.script);
    if (!script.ok) {
      std::fprintf(stderr, "kestrovan-headless: %s: %s\n", ShownForError(options.script).c_str(), script.error.c_str());
      return kExitUsage;
    }
  }

  ReportFolderWithoutMedia(options.media);
  HarnessReset();
  HarnessSetMediaRoot(options.media);
  HarnessSetFrameLimit(options.frames);
  HarnessSetFrameHistory(1);
  for (const InputEvent& e : script.events) {
    ScriptEvent(e);
  }

  std::optional<RandomPlayer> player;
  if (options.randomSeed) {
    player.emplace(*options.randomSeed);
  }
  std::uint32_t nextStretchMs = 0;
  std::vector<InputEvent> stretch;
  int lastScene = SceneCode;
  bool inStage = false;  // a switch to the stage was seen: the start-up also runs under code 0
  HarnessSetFrameCallback([&](const FrameRecord& frame) {
    if (SceneCode != lastScene) {
      lastScene = SceneCode;
      inStage = SceneCode == SceneStage;
      PrintState("scene", frame.index);
    }
    if (player && HarnessElapsedMs() >= nextStretchMs) {
      stretch.clear();
      nextStretchMs = player->NextStretch(HarnessElapsedMs(), !inStage, stretch);
      for (const InputEvent& e : stretch) {
        ScriptEvent(e);
      }
    }
    // The game looks at its window only between scenes, so the runner ends the program itself
    // at the limit, wherever the game is.
    if (options.frames != 0 && HarnessFrameCount() >= options.frames) {
      PrintEnd("limit");
      std::fflush(stdout);
      std::exit(kExitDone);
    }
  });

  StartGameEngine();
  const int result = RunGame();

  if (SceneCode != lastScene) {
    PrintState("scene", HarnessFrameCount());
  }
  PrintEnd(std::to_string(result));
  HarnessSetFrameCallback(nullptr);
  return kExitDone;
}
