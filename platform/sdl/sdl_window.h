// The SDL window with its OpenGL 3.3 core context, and how the 800 by 600 picture fits in it.
#pragma once

#include <SDL2/SDL.h>

// The open window, or null.
SDL_Window* SdlMainWindow();
// True when KESTROVAN_WINDOWED=1 asks for a window in place of full screen.
bool WindowedModeRequested();
// Frees every GL resource and forgets the window state applied; the window and its context stay
// for the next DeviceOpenWindow (GL drivers leave worker threads behind when a context ends).
void ReleaseSdlWindow();
