// The 3D scene: every shown object and particle emitter from camera 0 into the view rectangle.
#include "platform/sdl/gl_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/decoders/model_pose.h"
#include "platform/core/engine_state.h"
#include "platform/core/view_frustum.h"
#include "platform/sdl/gl_flat_trim.h"
#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_meshes.h"
#include "platform/sdl/gl_particles.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_scene_shaders.h"
#include "platform/sdl/gl_textures.h"

namespace {
constexpr int kMaxLights = 4;
constexpr float kAmbientLevel = 0.3f;
constexpr float kPercent = 100.0f;
constexpr float kChannelMax = 255.0f;
// Alpha ranges of the two passes of a blended object that writes depth: opaque, translucent.
constexpr float kOpaqueAlpha = 1.0f - 0.5f / kChannelMax;
constexpr float kOpaqueAlphaRange[2] = {kOpaqueAlpha, 2.0f};
constexpr float kTranslucentAlphaRange[2] = {0.0f, kOpaqueAlpha};
constexpr float kBoundMargin = 1.01f;  // bounding spheres are widened by this factor against rounding

struct Uniforms {
  GLint model = -1, viewProjection = -1, normalMatrix = -1, bones = -1;
  GLint texture = -1, colour = -1, emissive = -1;
  GLint lightPositions = -1, lightColours = -1, ambient = -1, alphaRange = -1, trim = -1;
};

// The features a scene draw needs; a program variant per combination and light count.
enum Feature : unsigned {
  kFeatureLit = 1u,
  kFeatureSkinned = 2u,
  kFeatureAlphaRange = 4u,
  kFeatureDiscard = 8u,
  kFeatureFaceted = 16u,  // only with kFeatureLit and without kFeatureSkinned
  kFeatureTrimmed = 32u,  // flats only
};
constexpr unsigned kFeatureCombinations = 64;
constexpr std::size_t kProgramVariants = kFeatureCombinations * (kMaxLights + 1);

struct SceneProgram {
  GLuint name = 0;
  bool failed = false;         // compiling failed once; not tried again
  std::uint64_t frameSet = 0;  // the scene pass whose shared uniforms it holds
  Uniforms uniforms;
};

// The scene's lights as the lit programs take them.
struct SceneLights {
  int count = 0;
  float positions[kMaxLights * 3] = {};
  float colours[kMaxLights * 3] = {};
};

std::array<SceneProgram, kProgramVariants> programs;
const SceneProgram* current = nullptr;  // the program in use in this pass
const float* passAlphaRange = nullptr;  // the alpha range of the draw being made, if any
std::uint64_t scenePass = 0;            // counts RenderScene calls
Mat4 passViewProjection;
FlatView passFlatView;
PixelBox passViewport;
SceneLights passLights;
ModelPose pose;

enum class Blend { kOpaque, kAlpha, kAdditive };

struct DrawItem {
  const ObjectRecord* object = nullptr;
  Mat4 transform;
  Blend blend = Blend::kOpaque;
  float depth = 0.0f;  // view distance of the object's position
};

Blend BlendOf(const ObjectRecord& object) {
  if (object.ghost)
    return Blend::kAdditive;
  if (object.blendMode == kBlendAlpha || object.opacityPercent < kPercent)
    return Blend::kAlpha;
  return Blend::kOpaque;
}

void ApplyBlend(Blend blend, bool writesDepth) {
  switch (blend) {
    case Blend::kOpaque:
      glDisable(GL_BLEND);
      break;
    case Blend::kAlpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::kAdditive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
  glDepthMask(writesDepth ? GL_TRUE : GL_FALSE);
}

SceneLights CollectLights(const EngineState& engine) {
  SceneLights lights;
  for (const std::optional<LightRecord>& light : engine.lights) {
    if (!light || lights.count == kMaxLights)
      continue;
    float* position = lights.positions + lights.count * 3;
    float* colour = lights.colours + lights.count * 3;
    position[0] = light->position.x;
    position[1] = light->position.y;
    position[2] = light->position.z;
    colour[0] = static_cast<float>((light->colour >> 16) & 0xFFu) / kChannelMax;
    colour[1] = static_cast<float>((light->colour >> 8) & 0xFFu) / kChannelMax;
    colour[2] = static_cast<float>(light->colour & 0xFFu) / kChannelMax;
    ++lights.count;
  }
  if (lights.count == 0) {
    // With no light made, lit objects are lit from the camera.
    lights.positions[0] = engine.camera.position.x;
    lights.positions[1] = engine.camera.position.y;
    lights.positions[2] = engine.camera.position.z;
    lights.colours[0] = lights.colours[1] = lights.colours[2] = 1.0f;
    lights.count = 1;
  }
  return lights;
}

// The program variant for the features and light count (0 unlit), compiled at first use; null
// when it does not compile.
SceneProgram* ProgramFor(unsigned features, int lightCount) {
  SceneProgram& variant = programs[static_cast<std::size_t>(lightCount) * kFeatureCombinations + features];
  if (variant.name != 0)
    return &variant;
  if (variant.failed)
    return nullptr;
  std::string defines;
  if ((features & kFeatureLit) != 0)
    defines += "#define LIT\n#define LIGHT_COUNT " + std::to_string(lightCount) + "\n";
  if ((features & kFeatureSkinned) != 0)
    defines += "#define SKINNED\n";
  if ((features & kFeatureAlphaRange) != 0)
    defines += "#define ALPHA_RANGE\n";
  if ((features & kFeatureDiscard) != 0)
    defines += "#define DISCARD_TRANSPARENT\n";
  if ((features & kFeatureFaceted) != 0)
    defines += "#define FACETED\n";
  if ((features & kFeatureTrimmed) != 0)
    defines += "#define TRIMMED\n";
  variant.name = BuildGlProgram("scene", kSceneVertexSource, kSceneFragmentSource, defines.c_str());
  if (variant.name == 0) {
    variant.failed = true;
    return nullptr;
  }
  Uniforms& u = variant.uniforms;
  u.model = glGetUniformLocation(variant.name, "uModel");
  u.viewProjection = glGetUniformLocation(variant.name, "uViewProjection");
  u.normalMatrix = glGetUniformLocation(variant.name, "uNormalMatrix");
  u.bones = glGetUniformLocation(variant.name, "uBones");
  u.texture = glGetUniformLocation(variant.name, "uTexture");
  u.colour = glGetUniformLocation(variant.name, "uColour");
  u.emissive = glGetUniformLocation(variant.name, "uEmissive");
  u.lightPositions = glGetUniformLocation(variant.name, "uLightPositions");
  u.lightColours = glGetUniformLocation(variant.name, "uLightColours");
  u.ambient = glGetUniformLocation(variant.name, "uAmbient");
  u.alphaRange = glGetUniformLocation(variant.name, "uAlphaRange");
  u.trim = glGetUniformLocation(variant.name, "uTrim");
  return &variant;
}

// Makes the variant current, with this pass's view and lights set once per pass; false when it
// cannot be built.
bool UseProgram(unsigned features) {
  int lightCount = (features & kFeatureLit) != 0 ? passLights.count : 0;
  SceneProgram* variant = ProgramFor(features, lightCount);
  if (variant == nullptr)
    return false;
  if (variant != current)
    glUseProgram(variant->name);
  current = variant;
  if (passAlphaRange != nullptr)
    glUniform2fv(variant->uniforms.alphaRange, 1, passAlphaRange);
  if (variant->frameSet == scenePass)
    return true;
  variant->frameSet = scenePass;
  const Uniforms& u = variant->uniforms;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, passViewProjection.m.data());
  glUniform1i(u.texture, 0);
  if (lightCount > 0) {
    glUniform3fv(u.lightPositions, lightCount, passLights.positions);
    glUniform3fv(u.lightColours, lightCount, passLights.colours);
    glUniform1f(u.ambient, kAmbientLevel);
  }
  return true;
}

// The texture a draw samples: its own, or white when it has none.
const GlTexture& ChosenTexture(const GlTexture* texture) {
  return texture != nullptr ? *texture : WhiteTexture();
}

SamplerFilter FilterOf(const GlTexture* texture, const ObjectRecord& object) {
  return !ChosenTexture(texture).mipmapped ? (texture != nullptr ? SamplerFilter::kNearest : SamplerFilter::kLinear)
         : object.mipFilter != 0           ? SamplerFilter::kLinearMipmapped
                                           : SamplerFilter::kLinear;
}

void BindTexture(const GlTexture* texture, const ObjectRecord& object, SamplerFilter filter) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, ChosenTexture(texture).name);
  glBindSampler(0, Sampler(object.addressing == kAddressingWrap, filter));
}

// The features the texture adds: the transparent-texel test only where such a texel exists.
unsigned TextureFeatures(const GlTexture* texture) {
  return ChosenTexture(texture).hasTransparentTexel ? kFeatureDiscard : 0u;
}

// The features the mesh adds: skinning, or for a lit rigid mesh of one normal per triangle the
// per-vertex facing.
unsigned MeshFeatures(const GpuMesh& mesh, bool skinned, unsigned features) {
  if (skinned)
    return kFeatureSkinned;
  return (features & kFeatureLit) != 0 && mesh.faceted ? kFeatureFaceted : 0u;
}

// True when the translucent pass would draw no pixel: every sampled alpha is 0 or 1 (no translucent
// texel, and no filtering between transparent and opaque ones) and the colour keeps 1 opaque.
bool NoTranslucentPixel(const GlTexture* texture, SamplerFilter filter, float colourAlpha) {
  const GlTexture& chosen = ChosenTexture(texture);
  bool unfiltered = filter == SamplerFilter::kNearest;
  return !chosen.hasTranslucentTexel && (!chosen.hasTransparentTexel || unfiltered) && colourAlpha >= kOpaqueAlpha;
}

void SetTransform(const Mat4& model) {
  const Uniforms& u = current->uniforms;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m.data());
  if (u.normalMatrix >= 0) {
    std::array<float, 9> normal = NormalMatrix(model);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal.data());
  }
  // A mirroring transform turns the winding round.
  glFrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
}

// The alpha the texture is multiplied by: the material's diffuse alpha and the opacity.
float ColourAlpha(const ObjectRecord& object, const ModelMaterial* material) {
  float alpha = material != nullptr ? material->diffuse.a : 1.0f;
  return alpha * (std::clamp(object.opacityPercent, 0.0f, kPercent) / kPercent);
}

// Colour the texture is multiplied by: the material's diffuse, the tint, the opacity. A lit
// object adds the material's emissive colour after shading.
void SetColour(const ObjectRecord& object, const ModelMaterial* material) {
  float red = 1.0f, green = 1.0f, blue = 1.0f;
  float emissive[3] = {0.0f, 0.0f, 0.0f};
  if (material != nullptr) {
    red = material->diffuse.r;
    green = material->diffuse.g;
    blue = material->diffuse.b;
    emissive[0] = material->emissive.r;
    emissive[1] = material->emissive.g;
    emissive[2] = material->emissive.b;
  }
  if (object.tint) {
    red *= static_cast<float>((*object.tint >> 16) & 0xFFu) / kChannelMax;
    green *= static_cast<float>((*object.tint >> 8) & 0xFFu) / kChannelMax;
    blue *= static_cast<float>(*object.tint & 0xFFu) / kChannelMax;
  }
  const Uniforms& u = current->uniforms;
  glUniform4f(u.colour, red, green, blue, ColourAlpha(object, material));
  if (u.emissive >= 0)
    glUniform3fv(u.emissive, 1, emissive);
}

// The six planes of the view's clip volume (-w <= x, y, z <= w) in scene space, (a, b, c) of
// unit length.
ViewPlanes PlanesOf(const Mat4& viewProjection) {
  ViewPlanes planes{};
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      std::array<float, 4>& plane = planes[static_cast<std::size_t>(axis * 2 + side)];
      float sign = side == 0 ? 1.0f : -1.0f;
      for (int column = 0; column < 4; ++column) {
        plane[static_cast<std::size_t>(column)] = viewProjection.at(3, column) + sign * viewProjection.at(axis, column);
      }
      float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      if (length > 0.0f) {
        for (float& value : plane)
          value /= length;
      }
    }
  }
  return planes;
}

// True when the mesh's bounding sphere under `model` lies wholly outside one of the view's planes.
bool OutsideView(const GpuMesh& mesh, const Mat4& model) {
  Vector3 centre = TransformPoint(model, mesh.boundCentre);
  float largestScale = 0.0f;
  for (int column = 0; column < 3; ++column) {
    float x = model.at(0, column), y = model.at(1, column), z = model.at(2, column);
    largestScale = std::max(largestScale, x * x + y * y + z * z);
  }
  float radius = mesh.boundRadius * std::sqrt(largestScale) * kBoundMargin;
  for (const std::array<float, 4>& plane : passFlatView.planes) {
    if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius)
      return true;
  }
  return false;
}

void DrawMesh(const GpuMesh& mesh) {
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws the meshes of a model object, posed in `pose`, that are in view.
void DrawModel(const DrawItem& item, const GpuMeshSet& set, unsigned features) {
  const ObjectRecord& object = *item.object;
  const ModelData& model = *object.model;
  const GlTexture* replacement = object.textureImage != 0 ? ImageTexture(object.textureImage) : nullptr;
  for (std::size_t n = 0; n < model.nodes.size() && n < pose.nodeGlobal.size(); ++n) {
    for (int index : model.nodes[n].meshes) {
      if (index < 0 || static_cast<std::size_t>(index) >= set.meshes.size())
        continue;
      const GpuMesh& mesh = set.meshes[static_cast<std::size_t>(index)];
      const ModelMesh& source = model.meshes[static_cast<std::size_t>(index)];
      bool skinned = mesh.skinned && static_cast<std::size_t>(index) < pose.boneMatrices.size() &&
                     pose.boneMatrices[static_cast<std::size_t>(index)].size() == source.bones.size();
      // A skinned mesh's pose may carry it anywhere; only rigid meshes are culled.
      Mat4 transform = skinned ? item.transform : item.transform * FromModelMatrix(pose.nodeGlobal[n]);
      if (!skinned && OutsideView(mesh, transform))
        continue;
      const ModelMaterial* material =
          source.material >= 0 && static_cast<std::size_t>(source.material) < model.materials.size()
              ? &model.materials[static_cast<std::size_t>(source.material)]
              : nullptr;
      const GlTexture* texture = replacement;
      if (texture == nullptr) {
        texture = ModelMaterialTexture(object, source.material);
      }
      if (passAlphaRange == kTranslucentAlphaRange &&
          NoTranslucentPixel(texture, FilterOf(texture, object), ColourAlpha(object, material)))
        continue;
      if (!UseProgram(features | TextureFeatures(texture) | MeshFeatures(mesh, skinned, features)))
        continue;
      if (skinned) {
        const std::vector<ModelMatrix>& bones = pose.boneMatrices[static_cast<std::size_t>(index)];
        glUniformMatrix4fv(current->uniforms.bones, static_cast<GLsizei>(bones.size()), GL_FALSE,
                           bones.front().m.data());
      }
      SetTransform(transform);
      BindTexture(texture, object, FilterOf(texture, object));
      SetColour(object, material);
      DrawMesh(mesh);
    }
  }
}

// How a built shape is drawn in each of its passes, worked out once: its texture, how it is
// sampled and, for a flat, the part of its rectangle drawn.
struct ShapeDraw {
  const GlTexture* texture = nullptr;
  SamplerFilter filter = SamplerFilter::kLinear;
  TexRect part;
};

// Both passes of a blended flat draw the same part with the same filter, so that each pixel
// samples alike in both. A flat's mipmapped filter that can only magnify where the flat is seen
// reads its picture's own level, as a plain linear filter does at less cost; the part is where its
// picture can show a pixel, as that filter samples it.
ShapeDraw ShapeDrawOf(const DrawItem& item) {
  const ObjectRecord& object = *item.object;
  ShapeDraw shape;
  shape.texture = object.textureImage != 0 ? ImageTexture(object.textureImage) : nullptr;
  shape.filter = FilterOf(shape.texture, object);
  if (object.source != ObjectSource::kFlat)
    return shape;
  const GlTexture& chosen = ChosenTexture(shape.texture);
  if (shape.filter == SamplerFilter::kLinearMipmapped &&
      FlatMagnifiedInView(chosen, object.size, item.transform, passFlatView))
    shape.filter = SamplerFilter::kLinear;
  shape.part = FlatDrawnPart(chosen, FlatReach::kVisible, shape.filter, object.addressing == kAddressingWrap,
                             object.size, item.transform, passFlatView);
  return shape;
}

// Draws the object once with the blend and depth writing given; with `alpha` set, only its
// pixels of alpha in [alpha[0], alpha[1]). A built shape is drawn as `shape` says.
void DrawPass(const DrawItem& item, const GpuMeshSet& set, bool writesDepth, const float* alpha,
              const ShapeDraw& shape) {
  const ObjectRecord& object = *item.object;
  ApplyBlend(item.blend, writesDepth);
  unsigned features = (object.lit ? kFeatureLit : 0u) | (alpha != nullptr ? kFeatureAlphaRange : 0u);
  passAlphaRange = alpha;
  if (object.source == ObjectSource::kModel && object.model) {
    DrawModel(item, set, features);
  } else {
    const GlTexture* texture = shape.texture;
    const SamplerFilter filter = shape.filter;
    const TexRect& part = shape.part;
    bool nothingToDraw =
        alpha == kTranslucentAlphaRange && NoTranslucentPixel(texture, filter, ColourAlpha(object, nullptr));
    bool scissored = false;
    if (object.source == ObjectSource::kFlat) {
      // The opaque pass is held by a scissor to the pixels that can be opaque.
      nothingToDraw = nothingToDraw || part.empty();
      if (part.u0 > 0.0f || part.v0 > 0.0f || part.u1 < 1.0f || part.v1 < 1.0f)
        features |= kFeatureTrimmed;
      if (alpha == kOpaqueAlphaRange && !nothingToDraw) {
        TexRect opaquePart =
            FlatDrawnPart(ChosenTexture(texture), FlatReach::kOpaque, filter, object.addressing == kAddressingWrap,
                          object.size, item.transform, passFlatView);
        PixelBox pixels;
        nothingToDraw = opaquePart.empty();
        if (!nothingToDraw &&
            FlatPartPixels(opaquePart, object.size, item.transform, passViewProjection, passViewport, pixels)) {
          nothingToDraw = pixels.x1 <= pixels.x0 || pixels.y1 <= pixels.y0;
          glScissor(pixels.x0, pixels.y0, pixels.x1 - pixels.x0, pixels.y1 - pixels.y0);
          scissored = true;
        }
      }
    }
    const GpuMesh& mesh = set.meshes.front();
    if (!nothingToDraw && UseProgram(features | TextureFeatures(texture) | MeshFeatures(mesh, false, features))) {
      if ((features & kFeatureTrimmed) != 0)
        glUniform4f(current->uniforms.trim, part.u0, part.v0, part.u1, part.v1);
      SetTransform(item.transform);
      BindTexture(texture, object, filter);
      SetColour(object, nullptr);
      DrawMesh(mesh);
    }
    if (scissored)
      glScissor(passViewport.x0, passViewport.y0, passViewport.x1 - passViewport.x0, passViewport.y1 - passViewport.y0);
  }
  passAlphaRange = nullptr;
}

void DrawItemNow(const DrawItem& item) {
  const ObjectRecord& object = *item.object;
  const GpuMeshSet& set = ObjectMeshes(object);
  if (set.meshes.empty())
    return;
  bool model = object.source == ObjectSource::kModel && object.model;
  if (!model && OutsideView(set.meshes.front(), item.transform))
    return;
  if (model)
    PoseModel(*object.model, object.animation.frame, pose);
  const ShapeDraw shape = model ? ShapeDraw{} : ShapeDrawOf(item);
  bool writesDepth = item.blend == Blend::kOpaque || (item.blend == Blend::kAlpha && object.opacityPercent >= kPercent);
  if (item.blend == Blend::kOpaque || !writesDepth) {
    DrawPass(item, set, writesDepth, nullptr, shape);
    return;
  }
  // A blended object that writes depth does so only where it is opaque, so that no (nearly)
  // transparent pixel of it hides what is drawn behind it later; its translucent pixels follow.
  DrawPass(item, set, true, kOpaqueAlphaRange, shape);
  DrawPass(item, set, false, kTranslucentAlphaRange, shape);
}

// Pixels per unit of view-space x / z and y / z in the view rectangle, the smaller of the two.
float PixelFocal(const Mat4& projection, GLsizei width, GLsizei height) {
  return std::min(std::abs(projection.at(0, 0)) * static_cast<float>(width) * 0.5f,
                  std::abs(projection.at(1, 1)) * static_cast<float>(height) * 0.5f);
}

// The view rectangle in GL's framebuffer coordinates (from the bottom-left), clamped to the screen.
bool ViewViewport(const ViewState& view, GLint& x, GLint& y, GLsizei& width, GLsizei& height) {
  int left = std::clamp(view.left, 0, kScreenWidth);
  int right = std::clamp(view.right, 0, kScreenWidth);
  int top = std::clamp(view.top, 0, kScreenHeight);
  int bottom = std::clamp(view.bottom, 0, kScreenHeight);
  if (right <= left || bottom <= top)
    return false;
  x = left;
  y = kScreenHeight - bottom;
  width = right - left;
  height = bottom - top;
  return true;
}
}  // namespace

bool InitSceneRenderer() {
  // The plainest variant is built now, so that a driver that cannot compile the scene programs
  // fails the start.
  if (ProgramFor(0, 0) == nullptr)
    return false;
  return InitParticleRenderer();
}

void ShutdownSceneRenderer() {
  ShutdownParticleRenderer();
  for (SceneProgram& variant : programs) {
    if (variant.name != 0)
      glDeleteProgram(variant.name);
    variant = SceneProgram{};
  }
  current = nullptr;
}

void RenderScene() {
  const EngineState& engine = Engine();
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
  if (programs[0].name == 0 || !ViewViewport(engine.view, x, y, width, height))
    return;
  glViewport(x, y, width, height);
  // Nothing outside the view reads depth, and a whole clear is cheaper than a scissored one.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  if (engine.backdropClear) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  Mat4 projection = Perspective(engine.view.fieldOfView, engine.view.aspect, kNearPlane, kFarPlane);
  Mat4 viewProjection = projection * CameraView(engine.camera);
  ViewBasis basis = CameraBasis(engine.camera);
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> blended;
  for (const std::optional<ObjectRecord>& record : engine.objects) {
    if (!record || !record->shown)
      continue;
    DrawItem item;
    item.object = &*record;
    item.transform = ObjectTransform(record->position, record->angles, record->scalePercent);
    item.blend = BlendOf(*record);
    item.depth = ToViewSpace(basis, record->position).z;
    (item.blend == Blend::kOpaque ? opaque : blended).push_back(item);
  }
  std::stable_sort(blended.begin(), blended.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

  ++scenePass;
  passViewProjection = viewProjection;
  passFlatView.basis = basis;
  passViewport = {x, y, x + width, y + height};
  passFlatView.pixelFocal = PixelFocal(projection, width, height);
  passFlatView.planes = PlanesOf(viewProjection);
  passLights = CollectLights(engine);
  current = nullptr;
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const DrawItem& item : opaque)
    DrawItemNow(item);
  for (const DrawItem& item : blended)
    DrawItemNow(item);
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);

  RenderParticles(viewProjection, static_cast<float>(height));
  current = nullptr;

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, kScreenWidth, kScreenHeight);
}
