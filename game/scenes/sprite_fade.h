// Sprite fades: alpha steps from one value to another, one frame call per step.
#pragma once

#include <initializer_list>

constexpr int kAlphaClear = 0;
constexpr int kAlphaOpaque = 255;

// Gives every sprite of `sprites` the alpha `from`, then each value `step` further toward `to`
// that does not pass it, with a frame call after each value (alpha 0..255; step > 0).
void FadeSprites(std::initializer_list<int> sprites, int from, int to, int step);

// FadeSprites for one sprite.
void FadeSprite(int sprite, int from, int to, int step);
