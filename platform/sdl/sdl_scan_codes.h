// The game's PC set-1 scan codes (extended keys + 128) mapped to SDL's physical key codes.
#pragma once

#include <SDL2/SDL.h>

// The SDL key for a set-1 scan code; SDL_SCANCODE_UNKNOWN for a code with no key.
SDL_Scancode SdlScancodeForSetOne(int scanCode);
