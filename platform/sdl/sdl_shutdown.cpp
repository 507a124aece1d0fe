// Taking the whole SDL back end down to its program-start state.
#include <SDL2/SDL.h>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_harness.h"
#include "platform/sdl/sdl_window.h"

void ShutdownSdlBackEnd() {
  ReleaseSdlWindow();
  ShutdownSdlAudio();
  ResetSdlEvents();
}
