// Shared set-up of the game tests.
#include "tests/game/game_test_support.h"

#include "game/entities/entity_table.h"
#include "game/global_reset.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

namespace {
// Brings the headless engine and the game's globals to a known start, hands out hidden copies of
// one model, passes input on to the harness and packs the state into a byte string. A test calls
// ResetEngineAndGame first, since it points the media root at the fixtures that the model load in
// CreateHiddenObjects reads from. Two fingerprints taken around a call then show whether it
// touched the state they cover.
constexpr const char* kAnimatedModel = "game\\animated.x";
constexpr int kModelSource = kObjectLast;  // loaded once, copied to every other number
constexpr const char* kClickSound = "game\\click.wav";
}  // namespace

void ResetEngineAndGame() {
  HarnessReset();
  HarnessSetMediaRoot(KESTROVAN_FIXTURES);
  for (int sound = kSoundFirst; sound <= kSoundLast; ++sound) {
    LoadSoundFile(kClickSound, sound);
  }

  ResetGameGlobals();
}

void CreateHiddenObjects(int first, int last) {
  // The source sits in the last object number and is loaded by the first call that finds it
  // missing, so that object exists afterwards even when the range asked for does not include it.
  if (!HasObject(kModelSource)) {
    LoadObjectFile(kAnimatedModel, kModelSource);
    SetObjectHidden(kModelSource);
  }
  for (int object = first; object <= last; ++object) {
    // The source may lie inside the range, as it does for 1..kObjectLast, and must not be copied
    // onto itself.
    if (object != kModelSource) {
      DuplicateObject(object, kModelSource);
    }
    SetObjectHidden(object);
  }
}

void CreateAllGameObjects() {
  CreateHiddenObjects(1, kObjectLast);
}

void ScriptKey(std::uint32_t atMs, int scanCode, bool down) {
  HarnessScriptKey(atMs, scanCode, down);
}

void ScriptButton(std::uint32_t atMs, int button, bool down) {
  HarnessScriptButton(atMs, button, down);
}

void ScriptAxis(std::uint32_t atMs, int axis, int value) {
  HarnessScriptAxis(atMs, axis, value);
}

void HoldKeyNow(int scanCode) {
  HarnessSetKey(scanCode, true);
}

void ReleaseKeyNow(int scanCode) {
  HarnessSetKey(scanCode, false);
}

int FramesShown() {
  return static_cast<int>(HarnessFrameCount());
}

namespace {
// Copies the raw storage, so it suits plain values; a pointer or string member would add its
// address, not its contents.
template <typename T>
void AppendBytes(std::string* out, const T& value) {
  out->append(reinterpret_cast<const char*>(&value), sizeof value);
}
}  // namespace

std::string GameStateFingerprint() {
  std::string bytes;
  AppendBytes(&bytes, EntityTable);
  for (const int counter : {GruntCount, ScoutCount, LeaderCount, GruntBCount, MelonPanBossDestroyed}) {
    AppendBytes(&bytes, counter);
  }
  AppendBytes(&bytes, BossDestroyed);
  AppendBytes(&bytes, Engine().errorWord);
  for (const auto& object : Engine().objects) {
    const bool present = object.has_value();
    // The presence byte keeps the slots apart: an empty slot adds this one byte, so an object that
    // moves to another number changes the fingerprint.
    AppendBytes(&bytes, present);
    if (!present) {
      continue;
    }
    for (const bool flag : {object->shown, object->ghost}) {
      AppendBytes(&bytes, flag);
    }
    const AnimationState& a = object->animation;
    for (const float value :
         {a.frame, a.first, a.last, object->position.x, object->position.y, object->position.z, object->angles.x,
          object->angles.y, object->angles.z, object->scalePercent.x, object->scalePercent.y, object->scalePercent.z}) {
      AppendBytes(&bytes, value);
    }
    AppendBytes(&bytes, a.ratePercent);
    AppendBytes(&bytes, a.mode);
  }
  return bytes;
}
