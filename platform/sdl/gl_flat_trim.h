// The part of a flat's rectangle a draw can show a pixel of, from its picture's reach at the
// coarsest mip level the draw's pixels can sample, so that the rest is left undrawn.
#pragma once

#include <array>

#include "platform/core/view_frustum.h"
#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_textures.h"

// The six planes of a view's clip volume in scene space, each as (a, b, c, d) with
// a x + b y + c z + d >= 0 inside.
using ViewPlanes = std::array<std::array<float, 4>, 6>;

// The view a flat is drawn in: the camera, pixels per unit of view-space x / z and y / z (the
// smaller of the two), and the clip volume's planes (all zero: nothing clipped).
struct FlatView {
  ViewBasis basis;
  float pixelFocal = 0.0f;
  ViewPlanes planes{};
};

// Which texels a part must hold every sample of: of alpha above 0, or of alpha 255.
enum class FlatReach { kVisible, kOpaque };

// The texture coordinates, within 0..1, outside which no pixel of the flat (`size` its width and
// height before `model`) samples a texel of the reach: the whole picture when the texture has no
// reaches, empty when no pixel can show.
TexRect FlatDrawnPart(const GlTexture& texture, FlatReach reach, SamplerFilter filter, bool wrap, Vector3 size,
                      const Mat4& model, const FlatView& view);

// True when a mipmapped filter reads the picture's own level only wherever the view shows the
// flat: every pixel of its part inside the view's planes spans at most half a texel, so that the
// filter magnifies there (with a factor 2 to spare for the rasteriser's estimate of it) and
// samples exactly as a plain linear filter does. False when no part of it is in view.
bool FlatMagnifiedInView(const GlTexture& texture, Vector3 size, const Mat4& model, const FlatView& view);

// Window pixels x0..x1, y0..y1 (GL's, from the bottom-left), half-open.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pixels of `viewport` the part of the flat covers, with a pixel to spare; false when a
// corner of it lies behind the eye, where the part's image is not bounded by its corners.
bool FlatPartPixels(const TexRect& part, Vector3 size, const Mat4& model, const Mat4& viewProjection,
                    const PixelBox& viewport, PixelBox& pixels);
