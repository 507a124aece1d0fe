// The part of a flat's rectangle a draw can show a pixel of, from its picture's reach at the
// coarsest mip level the draw's pixels can sample, so that the rest is left undrawn.
#pragma once

#include "platform/core/view_frustum.h"
#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_textures.h"

// The view a flat is drawn in: the camera, and pixels per unit of view-space x / z and y / z
// (the smaller of the two).
struct FlatView {
  ViewBasis basis;
  float pixelFocal = 0.0f;
};

// The texture coordinates, within 0..1, outside which no pixel of the flat (`size` its width and
// height before `model`) samples a texel of alpha above 0: the whole picture when the texture has
// no reaches, empty when no pixel can show. Both passes of a blended flat take the same part, so
// that each pixel's sample is the same in both.
TexRect FlatDrawnPart(const GlTexture& texture, SamplerFilter filter, bool wrap, Vector3 size, const Mat4& model,
                      const FlatView& view);
