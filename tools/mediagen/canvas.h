// An RGBA picture in memory with the drawing operations the generated pictures use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// The colour key: pictures loaded after it is set leave these pixels out.
constexpr Colour kKeyColour{255, 0, 255, 255};

Colour Mix(Colour a, Colour b, float t);  // t = 0 gives a, 1 gives b

class Canvas {
 public:
  Canvas(int width, int height, Colour fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Rgba() const { return rgba_; }
  Colour At(int x, int y) const;
  bool HasTransparency() const;  // some pixel's alpha is below 255

  // Hard-edged (no blending of the edge into what lies beneath), so keyed backgrounds stay exact.
  void Set(int x, int y, Colour c);
  // Alpha-blended over what is there, unless the canvas is keyed: then coverage of half or more
  // paints the colour and less leaves the pixel alone.
  void Blend(int x, int y, Colour c, float coverage);
  void FillRect(int x, int y, int w, int h, Colour c);
  void FrameRect(int x, int y, int w, int h, int thickness, Colour c);
  void FillEllipse(float cx, float cy, float rx, float ry, Colour c);
  void FillRing(float cx, float cy, float outer, float inner, Colour c);
  void FillPolygon(const std::vector<float>& xy, Colour c);  // x0, y0, x1, y1, ... even-odd rule
  void Line(float x0, float y0, float x1, float y1, float thickness, Colour c);
  void VerticalGradient(int y0, int y1, Colour top, Colour bottom);
  void RadialGlow(float cx, float cy, float radius, Colour centre, Colour edge);

  // Keyed canvases treat partial coverage as all or nothing (see Blend).
  void SetKeyed(bool keyed) { keyed_ = keyed; }
  bool Keyed() const { return keyed_; }

 private:
  int width_;
  int height_;
  bool keyed_ = false;
  std::vector<std::uint8_t> rgba_;
};
