// Pulls every device function of the SDL back end into a link: the core, linked after this
// archive, is what calls them (the build names this table as an undefined symbol).
#include "platform/core/device.h"

namespace {
using AnyFunction = void (*)();

template <typename Function>
AnyFunction Erase(Function function) {
  return reinterpret_cast<AnyFunction>(function);
}
}  // namespace

extern "C" {
extern const AnyFunction kestrovan_sdl_devices[];
const AnyFunction kestrovan_sdl_devices[] = {
    Erase(&DeviceClockMs),          Erase(&DeviceBusyPoll),          Erase(&DeviceWaitUntil),
    Erase(&DeviceOpenWindow),       Erase(&DeviceApplyWindow),       Erase(&DeviceWindowOpen),
    Erase(&DeviceDisplayModeAvailable), Erase(&DeviceKeyDown),       Erase(&DeviceControllerAxis),
    Erase(&DeviceControllerButton), Erase(&DeviceControllerNames),   Erase(&DevicePresentFrame),
    Erase(&DeviceLoadSound),        Erase(&DeviceStartVoice),        Erase(&DeviceStopVoice),
    Erase(&DeviceLoadMusic),        Erase(&DevicePlayMusic),         Erase(&DeviceStopMusic),
    Erase(&DeviceDebugOutput),      Erase(&DeviceMessageStored),
};
}
