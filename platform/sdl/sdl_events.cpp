// The SDL event pump: window close, resizes, joystick hot-plug and the key state built from key events.
#include "platform/sdl/sdl_events.h"

#include <array>

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS;

bool windowClosed = false;
std::array<bool, SDL_NUM_SCANCODES> keysHeld{};
SDL_Joystick* joystick = nullptr;

void OpenFirstJoystick() {
  if (joystick != nullptr) return;
  int count = SDL_NumJoysticks();
  for (int index = 0; index < count && joystick == nullptr; ++index) joystick = SDL_JoystickOpen(index);
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      MarkSdlWindowClosed();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) MarkSdlWindowClosed();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllSdlKeys();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = event.key.keysym.scancode;
      if (code > 0 && code < SDL_NUM_SCANCODES && !windowClosed) {
        keysHeld[static_cast<std::size_t>(code)] = event.type == SDL_KEYDOWN;
      }
      break;
    }
    case SDL_JOYDEVICEADDED:
      OpenFirstJoystick();
      break;
    case SDL_JOYDEVICEREMOVED:
      if (joystick != nullptr && SDL_JoystickInstanceID(joystick) == event.jdevice.which) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        OpenFirstJoystick();
      }
      break;
    default:
      break;
  }
}
}  // namespace

bool EnsureSdlVideo() {
  if (SDL_WasInit(kSubsystems) == kSubsystems) return true;
  if (SDL_InitSubSystem(kSubsystems) != 0) return false;
  OpenFirstJoystick();
  return true;
}

void PumpSdlEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  if (joystick == nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) OpenFirstJoystick();
}

bool SdlWindowClosed() { return windowClosed; }

void MarkSdlWindowClosed() {
  windowClosed = true;
  ReleaseAllSdlKeys();
}

bool SdlKeyHeld(SDL_Scancode scancode) {
  int code = scancode;
  if (windowClosed || code <= 0 || code >= SDL_NUM_SCANCODES) return false;
  return keysHeld[static_cast<std::size_t>(code)];
}

void ReleaseAllSdlKeys() { keysHeld.fill(false); }

SDL_Joystick* FirstSdlJoystick() {
  if (joystick != nullptr && SDL_JoystickGetAttached(joystick) == SDL_FALSE) {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    OpenFirstJoystick();
  }
  return joystick;
}

void ResetSdlEvents() {
  if (joystick != nullptr) SDL_JoystickClose(joystick);
  joystick = nullptr;
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  windowClosed = false;
  ReleaseAllSdlKeys();
}
