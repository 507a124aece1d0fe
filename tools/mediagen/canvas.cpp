// An RGBA picture in memory with the drawing operations the generated pictures use.
#include "tools/mediagen/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws shapes into a row-major array of four bytes per pixel. Rectangles and vertical gradients
// overwrite pixels through Set, alpha included, while ellipses, rings, polygons, lines and glows
// go through Blend, which honours alpha and the keyed mode. Set and Blend drop pixels outside the
// picture, so shapes may hang over its edges. Curved shapes and polygons test pixel centres, at x
// + 0.5 and y + 0.5, so a pixel is either inside or outside and no edge is softened.
constexpr int kChannels = 4;
constexpr float kHalfCoverage = 0.5f;

// Works in float because b - a may be negative. t must lie in 0 .. 1 for the result to fit a byte,
// which Mix ensures by clamping.
std::uint8_t Lerp(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(
      std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

}  // namespace

Colour Mix(Colour a, Colour b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width),
      height_(height),
      rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels) {
  FillRect(0, 0, width, height, fill);
}

// Does no bounds check, unlike Set: the caller must pass a position inside the picture, as Blend
// does by testing first.
Colour Canvas::At(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * kChannels;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

bool Canvas::HasTransparency() const {
  for (std::size_t i = 3; i < rgba_.size(); i += kChannels) {
    if (rgba_[i] != 255) {
      return true;
    }
  }
  return false;
}

void Canvas::Set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return;
  }
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * kChannels;
  rgba_[i] = c.r;
  rgba_[i + 1] = c.g;
  rgba_[i + 2] = c.b;
  rgba_[i + 3] = c.a;
}

void Canvas::Blend(int x, int y, Colour c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) {
    return;
  }
  const float alpha = std::min(coverage, 1.0f) * static_cast<float>(c.a) / 255.0f;
  if (keyed_) {
    // The colour's own alpha counts too: at full coverage alpha 128 paints and 127 does not. What
    // is painted is fully opaque, so no mixture with the key colour can arise.
    if (alpha >= kHalfCoverage) {
      Set(x, y, {c.r, c.g, c.b, 255});
    }
    return;
  }
  const Colour under = At(x, y);
  Colour over = Mix(under, {c.r, c.g, c.b, 255}, alpha);
  // Alpha only moves toward opaque: 100 beneath half coverage of an opaque colour becomes 177.5,
  // rounded to 178.
  over.a = static_cast<std::uint8_t>(
      std::lround(static_cast<float>(under.a) + (255.0f - static_cast<float>(under.a)) * alpha));
  Set(x, y, over);
}

// The right and bottom edges are exclusive, and a zero or negative size paints nothing.
void Canvas::FillRect(int x, int y, int w, int h, Colour c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
    for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) {
      Set(xx, yy, c);
    }
  }
}

// The border lies inside the rectangle. Corners are painted twice, which is harmless because
// FillRect replaces instead of blending.
void Canvas::FrameRect(int x, int y, int w, int h, int thickness, Colour c) {
  FillRect(x, y, w, thickness, c);
  FillRect(x, y + h - thickness, w, thickness, c);
  FillRect(x, y, thickness, h, c);
  FillRect(x + w - thickness, y, thickness, h, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Colour c) {
  // Keeps the divisions below away from zero radii.
  if (rx <= 0.0f || ry <= 0.0f) {
    return;
  }
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      // With cx = cy = 5 and both radii 2, the row y = 5 gets pixels 3 .. 6, whose centres lie at
      // most 1.5 from cx.
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) {
        Blend(x, y, c, 1.0f);
      }
    }
  }
}

void Canvas::FillRing(float cx, float cy, float outer, float inner, Colour c) {
  for (int y = static_cast<int>(std::floor(cy - outer)); y <= static_cast<int>(std::ceil(cy + outer)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - outer)); x <= static_cast<int>(std::ceil(cx + outer)); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = static_cast<float>(y) + 0.5f - cy;
      const float d2 = dx * dx + dy * dy;
      // Compares squared distances to avoid a root. Both edges are inclusive, and inner = 0 gives
      // a full disc.
      if (d2 <= outer * outer && d2 >= inner * inner) {
        Blend(x, y, c, 1.0f);
      }
    }
  }
}

void Canvas::FillPolygon(const std::vector<float>& xy, Colour c) {
  const std::size_t n = xy.size() / 2;
  if (n < 3) {
    return;
  }
  float top = xy[1], bottom = xy[1];
  for (std::size_t i = 0; i < n; ++i) {
    top = std::min(top, xy[2 * i + 1]);
    bottom = std::max(bottom, xy[2 * i + 1]);
  }
  std::vector<float> crossings;
  for (int y = std::max(0, static_cast<int>(std::floor(top)));
       y <= std::min(height_ - 1, static_cast<int>(std::ceil(bottom))); ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const float x0 = xy[2 * i], y0 = xy[2 * i + 1];
      const float x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
      // Half-open in y, so a vertex lying exactly on the scanline is not counted for both edges
      // running through it, and crossings come in pairs. Horizontal edges never match, which also
      // keeps y1 - y0 below from being zero.
      if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) {
        crossings.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Paints pixels whose centres lie from the left crossing up to, but not including, the right
      // one: 2.5 to 5.5 gives pixels 2, 3 and 4. Polygons sharing an edge therefore do not blend
      // the same pixel twice.
      for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f));
           x < static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)); ++x) {
        Blend(x, y, c, 1.0f);
      }
    }
  }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, Colour c) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction to build a normal from, so it becomes a dot as wide as
  // the line.
  if (length <= 0.0f) {
    FillEllipse(x0, y0, thickness * 0.5f, thickness * 0.5f, c);
    return;
  }
  // Half the thickness along the normal, to each side: a level line at y = 10 with thickness 4
  // covers rows 8 .. 11. The ends are cut square.
  const float nx = -dy / length * thickness * 0.5f, ny = dx / length * thickness * 0.5f;
  FillPolygon({x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, c);
}

void Canvas::VerticalGradient(int y0, int y1, Colour top, Colour bottom) {
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
    // Measured from the unclipped y0, so clipping does not shift the colours. The last row, y1 -
    // 1, gets exactly the bottom colour; a single row gets the top one.
    const float t = y1 - 1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - 1 - y0) : 0.0f;
    FillRect(0, y, width_, 1, Mix(top, bottom, t));
  }
}

void Canvas::RadialGlow(float cx, float cy, float radius, Colour centre, Colour edge) {
  for (int y = static_cast<int>(std::floor(cy - radius)); y <= static_cast<int>(std::ceil(cy + radius)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - radius)); x <= static_cast<int>(std::ceil(cx + radius)); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = static_cast<float>(y) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d <= 1.0f) {
        // Mix also blends alpha, so an edge colour with alpha 0 fades out. On a keyed canvas the
        // glow instead ends sharply where alpha drops below half.
        Blend(x, y, Mix(centre, edge, d), 1.0f);
      }
    }
  }
}
