// What the headless back end records of each frame call, for the harness to hand to tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine_state.h"

// One sprite as a frame call drew it (every existing sprite, in draw order; hidden ones too).
struct SpriteDrawn {
  int number = 0;
  int image = 0;
  int x = 0;
  int y = 0;
  bool shown = true;
  int alpha = kOpaqueAlpha;
  int drawOrder = 0;
  int handleX = 0;
  int handleY = 0;
  float angle = 0.0f;
  float scaleX = 100.0f;
  float scaleY = 100.0f;
  std::uint32_t tint = kWhiteColour;
};

// A word the game wrote to the drawing surface in a frame (words left 0 are not listed).
struct SurfacePixel {
  int x = 0;
  int y = 0;
  std::uint32_t colour = 0;
};

// What one frame call showed and what happened since the previous one.
struct FrameRecord {
  std::uint64_t index = 0;                  // 0 for the first frame call after a reset
  std::uint32_t timeMs = 0;                 // virtual ms since the reset, after the frame's wait
  std::vector<SpriteDrawn> sprites;         // in draw order
  std::vector<DrawCommand> draws;           // pastes, printed text and surface layers, in call order
  std::vector<SurfacePixel> surfacePixels;  // row by row
  std::vector<AudioEvent> audio;            // sounds and tracks started and stopped
  std::vector<std::string> debugLines;
  std::vector<int> errors;         // every code left in the error word
  int errorWord = 0;               // the error word at the frame call
  std::vector<int> loopingSounds;  // sound numbers looping at the frame call
  MusicState music;                // the track playing at the frame call

  // Shown sprites with alpha above 0, in draw order.
  std::vector<SpriteDrawn> VisibleSprites() const;
  // The last shown sprite of that number, or null.
  const SpriteDrawn* Sprite(int number) const;
  // Pastes of the image (any position), in call order.
  std::vector<DrawCommand> PastesOf(int image) const;
  // True when the frame printed exactly that text.
  bool Printed(const std::string& text) const;
  // True when the frame has an audio event of that kind on that number.
  bool HasAudio(AudioEventKind kind, int number) const;
};
