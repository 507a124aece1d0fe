// GL textures of the engine's images and of model objects' textures, with the samplers they use.
#include "platform/sdl/gl_textures.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/decoders/image_file.h"
#include "platform/core/engine_state.h"

namespace {
constexpr int kFilterCount = 3;
constexpr std::uint8_t kOpaqueTexelAlpha = 255;
constexpr std::uint8_t kWhitePixel[4] = {255, 255, 255, 255};

std::unordered_map<std::uint64_t, GlTexture> imageTextures;  // by load serial
std::unordered_map<std::uint64_t, GlTexture> modelTextures;  // by decode serial
GlTexture white;
GLuint samplers[2][kFilterCount] = {};

constexpr TexRect kNoReach{1.0f, 1.0f, 0.0f, 0.0f};
// Texel units a bilinear sample reads around it (one texel centre either way), and half a texel
// to spare for the filter's fixed-point weights.
constexpr float kFilterReach = 1.5f;

// The texel box of one level: texels x0..x1, y0..y1; x1 < x0 when it holds none.
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// The boxes of one level's texels of alpha above 0 and of alpha 255, in one scan.
struct LevelBoxes {
  TexelBox visible;
  TexelBox opaque;
};

void Widen(TexelBox& box, int x, int y) {
  box.x0 = std::min(box.x0, x);
  box.x1 = std::max(box.x1, x);
  box.y0 = std::min(box.y0, y);
  box.y1 = std::max(box.y1, y);
}

LevelBoxes BoxesOf(const std::uint8_t* rgba, int width, int height) {
  LevelBoxes boxes{{width, height, -1, -1}, {width, height, -1, -1}};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      std::uint8_t alpha = row[x * 4 + 3];
      if (alpha != 0)
        Widen(boxes.visible, x, y);
      if (alpha == kOpaqueTexelAlpha)
        Widen(boxes.opaque, x, y);
    }
  }
  return boxes;
}

// Joins to `reach` the coordinates a filtered sample of a level `width` by `height` texels must
// lie in to read a texel of the box.
void Join(TexRect& reach, const TexelBox& box, int width, int height) {
  if (box.x1 < box.x0)
    return;
  auto w = static_cast<float>(width);
  auto h = static_cast<float>(height);
  // Texel i spans i..i+1; its centre is i + 0.5.
  TexRect grown{
      (static_cast<float>(box.x0) + 0.5f - kFilterReach) / w, (static_cast<float>(box.y0) + 0.5f - kFilterReach) / h,
      (static_cast<float>(box.x1) + 0.5f + kFilterReach) / w, (static_cast<float>(box.y1) + 0.5f + kFilterReach) / h};
  if (reach.empty()) {
    reach = grown;
    return;
  }
  reach = {std::min(reach.u0, grown.u0), std::min(reach.v0, grown.v0), std::max(reach.u1, grown.u1),
           std::max(reach.v1, grown.v1)};
}

// Fills the reaches of the bound texture, level by level (mip levels read back as the driver
// made them).
void SetReaches(GlTexture& texture, const DecodedImage& image) {
  TexRect visible = kNoReach, opaque = kNoReach;
  std::vector<std::uint8_t> level;
  int levels = 1;
  if (texture.mipmapped) {
    for (int size = std::max(image.width, image.height); size > 1; size /= 2)
      ++levels;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // The driver may still be making the levels when they are read: llvmpipe on a context whose
  // renderer was shut down and started again reads them back transparent. Wait for them.
  if (levels > 1)
    glFinish();
  for (int k = 0; k < levels; ++k) {
    int width = std::max(1, image.width >> k);
    int height = std::max(1, image.height >> k);
    const std::uint8_t* rgba = image.rgba.data();
    if (k > 0) {
      level.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
      glGetTexImage(GL_TEXTURE_2D, k, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
      rgba = level.data();
    }
    const LevelBoxes boxes = BoxesOf(rgba, width, height);
    Join(visible, boxes.visible, width, height);
    Join(opaque, boxes.opaque, width, height);
    texture.visibleReach.push_back(visible);
    texture.opaqueReach.push_back(opaque);
  }
}

GlTexture Upload(const DecodedImage& image, bool mipmapped) {
  GlTexture texture;
  texture.width = image.width;
  texture.height = image.height;
  texture.mipmapped = mipmapped;
  const std::size_t texels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  for (std::size_t i = 0; i < texels; ++i) {
    std::uint8_t alpha = image.rgba[i * 4 + 3];
    texture.hasTransparentTexel = texture.hasTransparentTexel || alpha == 0;
    texture.hasTranslucentTexel = texture.hasTranslucentTexel || (alpha != 0 && alpha != kOpaqueTexelAlpha);
  }
  glGenTextures(1, &texture.name);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Rows go up from the top of the picture: texture coordinate t = 0 is its top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  if (texture.hasTransparentTexel)
    SetReaches(texture, image);
  return texture;
}

bool Decodable(const DecodedImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}
}  // namespace

void InitTextures() {
  DecodedImage pixel;
  pixel.width = 1;
  pixel.height = 1;
  pixel.rgba.assign(std::begin(kWhitePixel), std::end(kWhitePixel));
  white = Upload(pixel, false);
  for (int wrap = 0; wrap < 2; ++wrap) {
    for (int filter = 0; filter < kFilterCount; ++filter) {
      GLuint& sampler = samplers[wrap][filter];
      glGenSamplers(1, &sampler);
      GLint addressing = wrap != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
      glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, addressing);
      glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, addressing);
      auto kind = static_cast<SamplerFilter>(filter);
      GLint magnify = kind == SamplerFilter::kNearest ? GL_NEAREST : GL_LINEAR;
      GLint minify = kind == SamplerFilter::kNearest  ? GL_NEAREST
                     : kind == SamplerFilter::kLinear ? GL_LINEAR
                                                      : GL_LINEAR_MIPMAP_LINEAR;
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magnify);
      glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minify);
    }
  }
}

void ShutdownTextures() {
  for (auto& [serial, texture] : imageTextures)
    glDeleteTextures(1, &texture.name);
  imageTextures.clear();
  for (auto& [serial, texture] : modelTextures)
    glDeleteTextures(1, &texture.name);
  modelTextures.clear();
  if (white.name != 0)
    glDeleteTextures(1, &white.name);
  white = {};
  for (auto& row : samplers) {
    for (GLuint& sampler : row) {
      if (sampler != 0)
        glDeleteSamplers(1, &sampler);
      sampler = 0;
    }
  }
}

const GlTexture* ImageTexture(int image) {
  EngineState& engine = Engine();
  if (image < 1 || image >= static_cast<int>(engine.images.size()))
    return nullptr;
  const std::optional<ImageRecord>& record = engine.images[static_cast<std::size_t>(image)];
  if (!record || !record->pixels || !Decodable(*record->pixels))
    return nullptr;
  auto found = imageTextures.find(record->serial);
  if (found != imageTextures.end())
    return &found->second;
  GlTexture texture = Upload(*record->pixels, record->mode == ImageMode::kMipMapped);
  return &imageTextures.emplace(record->serial, texture).first->second;
}

const GlTexture* ModelMaterialTexture(const ObjectRecord& object, int material) {
  if (material < 0 || static_cast<std::size_t>(material) >= object.textures.size())
    return nullptr;
  const ModelTexture* texture = object.textures[static_cast<std::size_t>(material)].get();
  if (texture == nullptr || !Decodable(texture->pixels))
    return nullptr;
  auto found = modelTextures.find(texture->serial);
  if (found == modelTextures.end())
    found = modelTextures.emplace(texture->serial, Upload(texture->pixels, true)).first;
  return &found->second;
}

const GlTexture& WhiteTexture() {
  return white;
}

namespace {
// Deletes the textures of `textures` whose serial is not in `live`.
void SweepDead(std::unordered_map<std::uint64_t, GlTexture>& textures, const std::unordered_set<std::uint64_t>& live) {
  for (auto it = textures.begin(); it != textures.end();) {
    if (live.count(it->first) == 0) {
      glDeleteTextures(1, &it->second.name);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void SweepTextures() {
  const EngineState& engine = Engine();
  std::unordered_set<std::uint64_t> live;
  for (const std::optional<ImageRecord>& record : engine.images) {
    if (record)
      live.insert(record->serial);
  }
  SweepDead(imageTextures, live);
  live.clear();
  for (const std::optional<ObjectRecord>& record : engine.objects) {
    if (!record || modelTextures.empty())
      continue;
    for (const std::shared_ptr<const ModelTexture>& texture : record->textures) {
      if (texture != nullptr)
        live.insert(texture->serial);
    }
  }
  SweepDead(modelTextures, live);
}

GLuint Sampler(bool wrap, SamplerFilter filter) {
  return samplers[wrap ? 1 : 0][static_cast<int>(filter)];
}
