// Keyboard and game-controller operations: every getter asks the device afresh.
#include <algorithm>

#include "platform/core/device.h"
#include "platform/core/engine_errors.h"
#include "platform/core/scan_codes.h"
#include "platform/engine.h"

namespace {
constexpr int kAxisLimit = 1000;
constexpr int kButtonFire = 0;
constexpr int kButtonPause = 2;

int KeyHeld(int scanCode) {
  // Polls before reading, so a loop that only tests keys still gets its window messages processed
  // and sees the state they leave.
  DeviceBusyPoll();
  return DeviceKeyDown(scanCode) ? 1 : 0;
}

int Axis(int axis) {
  DeviceBusyPoll();
  // Holds the reading within the promised range: 1200 comes back as 1000.
  return std::clamp(DeviceControllerAxis(axis), -kAxisLimit, kAxisLimit);
}

int Button(int button) {
  DeviceBusyPoll();
  return DeviceControllerButton(button) ? 1 : 0;
}
}  // namespace

int EscapeKeyDown() {
  return KeyHeld(kScanEscape);
}
int SpaceBarDown() {
  return KeyHeld(kScanSpace);
}
int UpArrowDown() {
  return KeyHeld(kScanUp);
}
int DownArrowDown() {
  return KeyHeld(kScanDown);
}
int LeftArrowDown() {
  return KeyHeld(kScanLeft);
}
int RightArrowDown() {
  return KeyHeld(kScanRight);
}

int KeyDownByScanCode(int scanCode) {
  if (scanCode < 0 || scanCode >= kScanCodeCount) {
    // A code outside the table never reaches the device, yet the poll still happens, so a loop
    // waiting on such a code does not starve the window.
    DeviceBusyPoll();
    return 0;
  }
  return KeyHeld(scanCode);
}

int JoystickX() {
  return Axis(kAxisX);
}
int JoystickY() {
  return Axis(kAxisY);
}
int JoystickButton0Down() {
  return Button(kButtonFire);
}
int JoystickButton2Down() {
  return Button(kButtonPause);
}

void ClearTypedText() {
  Engine().typedText.clear();
}

void ListGameControllers() {
  // Takes a snapshot: a controller attached later shows up only after another call.
  Engine().queryList = DeviceControllerNames();
}

int GetQueryListCount() {
  return static_cast<int>(Engine().queryList.size());
}

const char* GetQueryListString(int entry) {
  const std::vector<std::string>& list = Engine().queryList;
  // Entries count from 1, so entry 1 reads list[0]. The returned pointer lasts only until
  // ListGameControllers replaces the list.
  if (entry < 1 || entry > static_cast<int>(list.size())) {
    LeaveEngineError(kErrorNumberOutOfRange);
    return "";
  }
  return list[static_cast<std::size_t>(entry - 1)].c_str();
}
