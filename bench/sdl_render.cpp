// needs: game platform_sdl
// The SDL back end's cost of a stage frame (stage 15's layout, HUD, radar, sprites, 3D view) at the
// stage start and in a busy moment, the present alone, and a reference pass (one textured 600 by
// 600 quad drawn by the same GL driver) that every figure is also given in, so that it reads the
// same across loads and machines. Runs under SDL_VIDEODRIVER=offscreen.
// Media: --media=DIR (default: the media folder beside the build's bench/).
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "bench/bench_game.h"
#include "bench/bench_media_main.h"
#include "game/behaviours/explosions.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/scenes/scene.h"
#include "game/scenes/stage_scene.h"
#include "game/stage/loading.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/core/decoders/media_path.h"
#include "platform/engine.h"
#include "platform/sdl/gl_target.h"
#include "platform/sdl/sdl_window.h"

namespace {
constexpr double kFramePeriodMs = 15.0;
constexpr int kFrameRate = 60;
constexpr int kNoPacing = 0;
constexpr int kViewSize = 600;
constexpr int kScaledWidth = 1920;
constexpr int kScaledHeight = 1080;
constexpr int kReferenceTextureSize = 256;
constexpr int kReferencePasses = 200;
constexpr float kBusySpread = 200.0f;      // field units around the player that busy entities fill
constexpr float kExplosionSpread = 60.0f;  // field units around the player that explosions fill
constexpr float kExplosionHeight = -10.0f;
constexpr int kRespawnTimeLeftMs = 1'000'000'000;  // stage time left after a respawn while busy
constexpr int kBusyTypes[] = {EntityType::Grunt,  EntityType::Scout,   EntityType::GruntB, EntityType::GruntC,
                              EntityType::Bullet, EntityType::Missile, EntityType::Leader, EntityType::Shot};

std::filesystem::path Media;
bool started = false;
double referenceCpuMs = 0.0;  // all threads, one reference pass; 0 until measured

double ClockMs(clockid_t clock) {
  constexpr double kMsPerSecond = 1000.0;
  constexpr double kMsPerNanosecond = 1.0e-6;
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * kMsPerSecond + static_cast<double>(now.tv_nsec) * kMsPerNanosecond;
}

// Wall, all-thread CPU (the software renderer's workers too) and main-thread CPU, in ms.
struct Times {
  double wall = ClockMs(CLOCK_MONOTONIC);
  double cpu = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
  double main = ClockMs(CLOCK_THREAD_CPUTIME_ID);
};

// Per-iteration figures since `start`, and the CPU in reference passes once one is measured.
void ReportSince(benchmark::State& state, const Times& start) {
  Times end;
  const double n = static_cast<double>(state.iterations());
  state.counters["wall_ms"] = (end.wall - start.wall) / n;
  state.counters["all_threads_cpu_ms"] = (end.cpu - start.cpu) / n;
  state.counters["main_thread_cpu_ms"] = (end.main - start.main) / n;
  if (referenceCpuMs > 0.0)
    state.counters["reference_passes"] = (end.cpu - start.cpu) / n / referenceCpuMs;
}

// The engine set-up the game's start-up makes, then the loading screen and a new stage.
void SetUpStage() {
  if (started)
    return;
  started = true;
  StartOffscreenEngineAsTheGameDoes(Media, kNoPacing);
  LoadAllResources();
  EnterUntimedStage();
}

// Fills the entity table with enemies and projectiles around the player and every free
// explosion record (billboards and particle bursts alternately) near it; the player keeps its
// lives and the stage never times out, also after a respawn.
void KeepBusy() {
  Lives = kNewGameLives;
  StageTimeLimit = INT_MAX;
  RespawnTimeLeft = kRespawnTimeLeftMs;
  const Entity& player = EntityTable[0];
  for (int attempt = 0; attempt < kEntitySlotCount * 2; ++attempt) {
    int type = kBusyTypes[attempt % std::size(kBusyTypes)];
    float x = player.x + static_cast<float>((attempt * 37) % 400) / 400.0f * 2.0f * kBusySpread - kBusySpread;
    float z = player.z + static_cast<float>((attempt * 53) % 400) / 400.0f * 2.0f * kBusySpread - kBusySpread;
    if (SpawnEntity(type, x, z, static_cast<float>((attempt * 29) % 360), 0) < 0 && attempt >= kEntitySlotCount)
      break;
  }
  for (int e = 0; e < kExplosionPoolSize; ++e) {
    float dx = static_cast<float>((e * 7) % 11) / 10.0f * kExplosionSpread - kExplosionSpread / 2.0f;
    float dz = static_cast<float>((e * 3) % 7) / 6.0f * kExplosionSpread - kExplosionSpread / 2.0f;
    StartExplosion(player.x + dx, player.z + dz, kExplosionHeight, e % 2);
  }
}

int ActiveEntities() {
  int count = 0;
  for (const Entity& e : EntityTable)
    count += e.active != 0 ? 1 : 0;
  return count;
}

// One textured quad over a 600 by 600 viewport of a target of its own, drawn by the back end's
// GL context and waited for: the yardstick the frames are read in.
struct ReferencePass {
  GLuint program = 0, vertexArray = 0, texture = 0, framebuffer = 0, colour = 0;

  ReferencePass() {
    const char* vertex = R"(#version 330 core
const vec2 corners[4] = vec2[](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
out vec2 vTexCoord;
void main() { vTexCoord = corners[gl_VertexID] * 0.5 + 0.5; gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";
    const char* fragment = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vTexCoord); }
)";
    GLuint shaders[2] = {glCreateShader(GL_VERTEX_SHADER), glCreateShader(GL_FRAGMENT_SHADER)};
    glShaderSource(shaders[0], 1, &vertex, nullptr);
    glShaderSource(shaders[1], 1, &fragment, nullptr);
    program = glCreateProgram();
    for (GLuint shader : shaders) {
      glCompileShader(shader);
      glAttachShader(program, shader);
    }
    glLinkProgram(program);
    for (GLuint shader : shaders)
      glDeleteShader(shader);
    glGenVertexArrays(1, &vertexArray);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kReferenceTextureSize) * kReferenceTextureSize);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kReferenceTextureSize, kReferenceTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kScreenWidth, kScreenHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  }

  void Draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kViewSize, kViewSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFinish();
  }

  ~ReferencePass() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteTextures(1, &texture);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
  }
};

// The reference pass itself; measured first so that the frames below can be given in it.
void SdlReferencePass(benchmark::State& state) {
  SetUpStage();
  RunStageFrame();
  ReferencePass pass;
  pass.Draw();
  const Times start;
  for (auto _ : state)
    pass.Draw();
  ReportSince(state, start);
  referenceCpuMs = (ClockMs(CLOCK_PROCESS_CPUTIME_ID) - start.cpu) / static_cast<double>(state.iterations());
  state.counters["reference_passes"] = 1.0;
}
BENCHMARK(SdlReferencePass)->Unit(benchmark::kMillisecond)->Iterations(kReferencePasses);

// One whole stage frame at the stage start with no pacing wait: the game's logic, the 2D layer,
// presenting and the 3D view.
void SdlStageFrame(benchmark::State& state) {
  SetUpStage();
  EnterUntimedStage();
  SetFrameRateLimit(kNoPacing);
  RunStageFrame();
  const Times start;
  for (auto _ : state)
    RunStageFrame();
  ReportSince(state, start);
  state.counters["percent_of_15ms"] = 100.0 * state.counters["wall_ms"] / kFramePeriodMs;
}
BENCHMARK(SdlStageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A stage frame in a busy moment: the entity table kept full and all 20 explosions running near
// the player (topped up before every frame).
void SdlBusyStageFrame(benchmark::State& state) {
  SetUpStage();
  EnterUntimedStage();
  SetFrameRateLimit(kNoPacing);
  KeepBusy();
  RunStageFrame();
  double entities = 0.0;
  const Times start;
  for (auto _ : state) {
    KeepBusy();
    entities += ActiveEntities();
    RunStageFrame();
  }
  ReportSince(state, start);
  state.counters["entities"] = entities / static_cast<double>(state.iterations());
  KillAllEntities();
}
BENCHMARK(SdlBusyStageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Presenting the composed picture alone, waited for: into the window as it is (800 by 600 fits
// unscaled), and into a 1920 by 1080 window (scaled, letterboxed).
void SdlPresent(benchmark::State& state, bool scaled) {
  SetUpStage();
  RunStageFrame();
  SDL_Window* main = SdlMainWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  SDL_Window* target = main;
  if (scaled) {
    target = SDL_CreateWindow("bench scaled", 0, 0, kScaledWidth, kScaledHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (target == nullptr || SDL_GL_MakeCurrent(target, context) != 0) {
      state.SkipWithError("no second GL window");
      return;
    }
  }
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(target, &width, &height);
  PresentCompositionTarget(target);
  glFinish();
  const Times start;
  for (auto _ : state) {
    PresentCompositionTarget(target);
    glFinish();
  }
  ReportSince(state, start);
  state.counters["drawable_width"] = width;
  state.counters["drawable_height"] = height;
  if (scaled) {
    SDL_GL_MakeCurrent(main, context);
    SDL_DestroyWindow(target);
  }
}
BENCHMARK_CAPTURE(SdlPresent, unscaled, false)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SdlPresent, scaled_1920x1080, true)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Stage frames paced at rate 60: the period between frame calls, loosely 15 ms.
void SdlFramePacing(benchmark::State& state) {
  SetUpStage();
  EnterUntimedStage();
  SetFrameRateLimit(kFrameRate);
  RunStageFrame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    RunStageFrame();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  state.counters["ms_per_period"] = spent.count() / static_cast<double>(state.iterations());
  state.counters["measured_fps"] = GetMeasuredFrameRate();
  SetFrameRateLimit(kNoPacing);
}
BENCHMARK(SdlFramePacing)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  Media = TakeBenchMediaFolder(argc, argv);
  return RunBenchmarks(argc, argv);
}
