// Keeps the ALSA library's own diagnostics off the player's terminal.
#include "platform/sdl/alsa_messages.h"

#include <dlfcn.h>

namespace {
constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kSetHandlerSymbol = "snd_lib_error_set_handler";

// The library's error handler type (snd_lib_error_handler_t) and the call that installs one.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void SilenceAlsaMessages() {
  // The library stays loaded for the process: SDL opens the same copy, which keeps the handler.
  static void* const library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    return;
  auto* setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, kSetHandlerSymbol));
  if (setHandler != nullptr)
    setHandler(DropAlsaMessage);
}
