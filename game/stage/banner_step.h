// The banner that opens, holds, closes and hides frame by frame: TIME UP and GAME OVER.
#pragma once

// Frames of the banner's run: 0..34 it opens vertically (3 percent a frame), 35..134 it holds at
// natural size, 135..153 it closes horizontally (6 percent a frame), 155 hides it.
constexpr int kBannerFrameCount = 156;  // 154 changes nothing
constexpr int kBannerHideFrame = 155;

// Sets 3D object `object` as the banner stands at `frame`; a frame after 155 changes nothing.
void StepBanner(int object, int frame);
