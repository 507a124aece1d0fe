// The SDL event pump: window close and focus loss, joystick hot-plug and the key state built from key events.
#include "platform/sdl/sdl_events.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <string_view>

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS;
constexpr const char* kDriverVariable = "SDL_VIDEODRIVER";
constexpr const char* kWaylandVariable = "WAYLAND_DISPLAY";
constexpr std::string_view kWaylandDriver = "wayland";
constexpr std::string_view kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};

// Stays true once set until ResetSdlEvents clears it; meanwhile key events are dropped and no key
// reads as held.
bool windowClosed = false;
std::vector<std::string> driversTried;
std::array<bool, SDL_NUM_SCANCODES> keysHeld{};
// The one joystick opened and owned here; null while none is open.
SDL_Joystick* joystick = nullptr;

// Does nothing while a joystick is open, so any path may call it. A device that fails to open is
// passed over for the next index.
void OpenFirstJoystick() {
  if (joystick != nullptr)
    return;
  int count = SDL_NumJoysticks();
  for (int index = 0; index < count && joystick == nullptr; ++index)
    joystick = SDL_JoystickOpen(index);
}

// Comparing lengths first bounds the case-blind comparison, so the views need no terminator:
// "Wayland" matches "wayland", "wayland2" does not.
bool SameDriver(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsInvisible(std::string_view driver) {
  for (std::string_view invisible : kInvisibleDrivers) {
    if (SameDriver(driver, invisible))
      return true;
  }
  return false;
}

// SDL turns SIGINT and SIGTERM into a quit event unless told not to; a handler it installed
// before (another subsystem first) goes back to the default action. An ignored signal stays ignored.
void KeepDefaultSignalActions() {
  for (int signal : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN && current.sa_handler != SIG_DFL) {
      std::signal(signal, SIG_DFL);
    }
  }
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      MarkSdlWindowClosed();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE)
        MarkSdlWindowClosed();
      // A key released while another window has the focus may send no key-up here and would
      // otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        ReleaseAllSdlKeys();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = event.key.keysym.scancode;
      // Code 0 is SDL's unknown key; the upper bound keeps the index inside keysHeld.
      if (code > 0 && code < SDL_NUM_SCANCODES && !windowClosed) {
        keysHeld[static_cast<std::size_t>(code)] = event.type == SDL_KEYDOWN;
      }
      break;
    }
    case SDL_JOYDEVICEADDED:
      OpenFirstJoystick();
      break;
    case SDL_JOYDEVICEREMOVED:
      // For a removal, `which` is an instance ID, not a device index, so losing some other
      // joystick leaves the open one alone.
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

std::vector<std::string> VideoDriversToTry(const char* requested, const std::vector<std::string>& available,
                                           const char* waylandDisplay) {
  // The request is passed on whole: "x11,wayland" stays one element, and an invisible driver is
  // accepted when named here.
  if (requested != nullptr && *requested != '\0')
    return {requested};
  const bool waylandNamed = waylandDisplay != nullptr && *waylandDisplay != '\0';
  std::vector<std::string> drivers;
  for (const std::string& driver : available) {
    // With x11, wayland and dummy available and no Wayland display named, only x11 is kept.
    if (!IsInvisible(driver) && (waylandNamed || !SameDriver(driver, kWaylandDriver)))
      drivers.push_back(driver);
  }
  return drivers;
}

const std::vector<std::string>& SdlVideoDriversTried() {
  return driversTried;
}

bool EnsureSdlVideo() {
  // All three subsystems must be up; if only some are, the start-up below still runs.
  if (SDL_WasInit(kSubsystems) == kSubsystems)
    return true;
  // Must come before SDL_InitSubSystem, because SDL reads this hint when it starts its event
  // handling.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Drivers matter only while video is down; if it is already up, driversTried keeps its earlier
  // value.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
      available.emplace_back(SDL_GetVideoDriver(i));
    driversTried = VideoDriversToTry(std::getenv(kDriverVariable), available, std::getenv(kWaylandVariable));
    const std::vector<std::string>& drivers = driversTried;
    if (drivers.empty()) {
      SDL_SetError("no video driver that shows a picture on a display");
      return false;
    }
    // SDL takes the hint as a comma-separated list and tries the names in order, such as
    // "x11,wayland".
    std::string list;
    for (const std::string& driver : drivers)
      list += (list.empty() ? "" : ",") + driver;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
  }
  const bool started = SDL_InitSubSystem(kSubsystems) == 0;
  // Runs before the result is checked, so a failed start also leaves no SDL signal handler behind.
  KeepDefaultSignalActions();
  if (!started)
    return false;
  OpenFirstJoystick();
  return true;
}

void PumpSdlEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
    return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    HandleEvent(event);
  // Tries again on every pump, which also reopens a joystick after ResetSdlEvents has closed it
  // and flushed its added event.
  if (joystick == nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0)
    OpenFirstJoystick();
}

bool SdlWindowClosed() {
  return windowClosed;
}

void MarkSdlWindowClosed() {
  windowClosed = true;
  ReleaseAllSdlKeys();
}

bool SdlKeyHeld(SDL_Scancode scancode) {
  int code = scancode;
  if (windowClosed || code <= 0 || code >= SDL_NUM_SCANCODES)
    return false;
  return keysHeld[static_cast<std::size_t>(code)];
}

void ReleaseAllSdlKeys() {
  keysHeld.fill(false);
}

// Checks attachment directly, since the removal event may not have been processed yet. The pointer
// still belongs to this code and a later pump may close it, so callers must neither close nor keep
// it.
SDL_Joystick* FirstSdlJoystick() {
  if (joystick != nullptr && SDL_JoystickGetAttached(joystick) == SDL_FALSE) {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    OpenFirstJoystick();
  }
  return joystick;
}

void ResetSdlEvents() {
  if (joystick != nullptr)
    SDL_JoystickClose(joystick);
  joystick = nullptr;
  // Flushing keeps a quit event still queued from setting the closed flag again at the next pump.
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0)
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  windowClosed = false;
  ReleaseAllSdlKeys();
}
