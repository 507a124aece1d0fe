// The persistent 800 by 600 composition target and its scaled, letterboxed presentation.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

// Creates the target, its colour cleared to black once; false when the driver refuses it.
bool InitCompositionTarget();
void ShutdownCompositionTarget();
// Draws go into the target from now on, over the whole 800 by 600 (viewport set).
void BindCompositionTarget();
// Scales the picture into the window's drawable, keeping 4:3 with black bars, and swaps.
void PresentCompositionTarget(SDL_Window* window);
// The picture as RGBA8 rows from the top, 800 x 600 x 4 bytes.
std::vector<std::uint8_t> ReadCompositionTarget();

// Where the 800 by 600 picture lands in a drawable of that size: x, y (from the bottom-left),
// width, height, centred, as large as fits, at the picture's own aspect.
struct LetterboxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
LetterboxRect FitPicture(int drawableWidth, int drawableHeight);
