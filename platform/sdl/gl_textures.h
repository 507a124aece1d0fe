// GL textures of the engine's images and of the pictures models name, with the samplers they use.
#pragma once

#include <epoxy/gl.h>

#include "platform/core/model_file.h"

struct GlTexture {
  GLuint name = 0;
  int width = 0;
  int height = 0;
  bool mipmapped = false;
  bool hasTransparentTexel = false;  // some texel has alpha 0
  bool hasTranslucentTexel = false;  // some texel has alpha strictly between 0 and 255
};

void InitTextures();
void ShutdownTextures();
// The texture of an image number, uploaded at first use of its load; null when the number holds nothing.
const GlTexture* ImageTexture(int image);
// The texture of the picture file a model's material names (opened by the media path rules, at
// first use); null when it did not resolve, the rules refuse it now or it cannot be decoded, the
// last two named once as media faults.
const GlTexture* FileTexture(const ModelMaterial& material);
// A 1 by 1 white texture for untextured drawing.
const GlTexture& WhiteTexture();
// Frees the textures of loads no image number holds any more.
void SweepImageTextures();

enum class SamplerFilter { kNearest, kLinear, kLinearMipmapped };
// Sampler objects: wrap or clamp addressing, by filter.
GLuint Sampler(bool wrap, SamplerFilter filter);
