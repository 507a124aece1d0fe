// GL textures of the engine's images and of model objects' textures, with the samplers they use.
#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "platform/core/engine_state.h"

// Texture coordinates from (u0, v0) to (u1, v1): u to the right, v down, 0..1 across the picture.
struct TexRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  bool empty() const { return !(u0 < u1 && v0 < v1); }
};

struct GlTexture {
  GLuint name = 0;
  int width = 0;
  int height = 0;
  bool mipmapped = false;
  bool hasTransparentTexel = false;  // some texel has alpha 0
  bool hasTranslucentTexel = false;  // some texel has alpha strictly between 0 and 255
  // Set only for a texture with a transparent texel, one entry per mip level k (one without
  // mipmaps): the coordinates a filtered sample taken from levels 0..k must lie in to read a
  // texel of alpha above 0 (`visibleReach`) or of alpha 255 (`opaqueReach`); outside them every
  // such sample is transparent, or short of opaque. Not clipped to 0..1; empty when no texel qualifies.
  std::vector<TexRect> visibleReach;
  std::vector<TexRect> opaqueReach;
};

void InitTextures();
void ShutdownTextures();
// The texture of an image number, uploaded at first use of its load; null when the number holds nothing.
const GlTexture* ImageTexture(int image);
// The texture of a material of a model object: the core's decoded pixels, uploaded at their first
// use; null when the material has none (it names none, or it could not be loaded).
const GlTexture* ModelMaterialTexture(const ObjectRecord& object, int material);
// A 1 by 1 white texture for untextured drawing.
const GlTexture& WhiteTexture();
// Frees the textures of loads no image number holds any more, and of model textures no object holds.
void SweepTextures();

enum class SamplerFilter { kNearest, kLinear, kLinearMipmapped };
// Sampler objects: wrap or clamp addressing, by filter.
GLuint Sampler(bool wrap, SamplerFilter filter);
