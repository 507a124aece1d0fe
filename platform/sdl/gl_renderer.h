// The renderer's life in the window's GL context, and the frame call's composition.
#pragma once

#include <SDL2/SDL_video.h>

// Loads GL resources (target, samplers, programs) in the current context, which is `window`'s;
// false when any fails. Frame calls present into `window` until ShutdownGlRenderer.
bool InitGlRenderer(SDL_Window* window);
void ShutdownGlRenderer();
