// Keyboard and game-controller devices: every query pumps events and reads the state afresh.
#include <algorithm>

#include "platform/core/device.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_scan_codes.h"

namespace {
constexpr int kAxisLimit = 1000;
constexpr int kSdlAxisMax = 32767;
}  // namespace

// A scan code without a table row reads as not held, as does every key once the window is closed.
bool DeviceKeyDown(int scanCode) {
  PumpSdlEvents();
  SDL_Scancode key = SdlScancodeForSetOne(scanCode);
  return key != SDL_SCANCODE_UNKNOWN && SdlKeyHeld(key);
}

int DeviceControllerAxis(int axis) {
  PumpSdlEvents();
  SDL_Joystick* joystick = FirstSdlJoystick();
  if (joystick == nullptr || SdlWindowClosed() || axis < 0 || axis >= SDL_JoystickNumAxes(joystick))
    return 0;
  int raw = SDL_JoystickGetAxis(joystick, axis);
  // Multiplying before dividing keeps the fraction: 16384 gives 16384000 / 32767 = 500. SDL's
  // lowest value, -32768, truncates to -1000, so both ends stay within the limit.
  return std::clamp(raw * kAxisLimit / kSdlAxisMax, -kAxisLimit, kAxisLimit);
}

bool DeviceControllerButton(int button) {
  PumpSdlEvents();
  SDL_Joystick* joystick = FirstSdlJoystick();
  if (joystick == nullptr || SdlWindowClosed() || button < 0 || button >= SDL_JoystickNumButtons(joystick)) {
    return false;
  }
  return SDL_JoystickGetButton(joystick, button) != 0;
}

// Lists attached devices without opening them. A device with no name keeps its place as an empty
// string, so positions still match SDL's device indexes.
std::vector<std::string> DeviceControllerNames() {
  PumpSdlEvents();
  std::vector<std::string> names;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
    return names;
  int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    const char* name = SDL_JoystickNameForIndex(index);
    names.emplace_back(name != nullptr ? name : "");
  }
  return names;
}
