// The 3D scene: every shown object and particle emitter from camera 0 into the view rectangle.
#include "platform/sdl/gl_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/engine_state.h"
#include "platform/core/model_pose.h"
#include "platform/core/view_frustum.h"
#include "platform/sdl/gl_math.h"
#include "platform/sdl/gl_meshes.h"
#include "platform/sdl/gl_particles.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_textures.h"

namespace {
constexpr int kMaxLights = 4;
constexpr float kAmbientLevel = 0.3f;
constexpr float kPercent = 100.0f;
constexpr float kChannelMax = 255.0f;

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform bool uSkinned;
uniform mat4 uBones[64];
out vec3 vScenePosition;
out vec3 vNormal;
out vec2 vTexCoord;
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
  if (uSkinned) {
    mat4 skin = aWeights.x * uBones[aBones.x] + aWeights.y * uBones[aBones.y] +
                aWeights.z * uBones[aBones.z] + aWeights.w * uBones[aBones.w];
    position = skin * position;
    normal = mat3(skin) * normal;
  }
  vec4 scene = uModel * position;
  vScenePosition = scene.xyz;
  vNormal = uNormalMatrix * normal;
  vTexCoord = aTexCoord;
  gl_Position = uViewProjection * scene;
}
)";

const char* const kFragmentSource = R"(#version 330 core
in vec3 vScenePosition;
in vec3 vNormal;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform vec3 uEmissive;
uniform bool uLit;
uniform bool uTwoSided;
uniform int uLightCount;
uniform vec3 uLightPositions[4];
uniform vec3 uLightColours[4];
uniform float uAmbient;
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vTexCoord);
  if (texel.a < 0.5 / 255.0) discard;
  vec4 colour = texel * uColour;
  if (uLit) {
    vec3 light = vec3(uAmbient);
    float size = length(vNormal);
    if (size > 1e-8) {
      vec3 normal = vNormal / size;
      if (uTwoSided && !gl_FrontFacing) normal = -normal;
      for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPositions[i] - vScenePosition;
        float distance = length(toLight);
        if (distance > 1e-6) light += uLightColours[i] * max(dot(normal, toLight / distance), 0.0);
      }
    }
    colour.rgb = colour.rgb * min(light, vec3(1.0)) + uEmissive;
  }
  fragColour = colour;
}
)";

struct Uniforms {
  GLint model = -1, viewProjection = -1, normalMatrix = -1, skinned = -1, bones = -1;
  GLint texture = -1, colour = -1, emissive = -1, lit = -1, twoSided = -1;
  GLint lightCount = -1, lightPositions = -1, lightColours = -1, ambient = -1;
};

GLuint program = 0;
Uniforms uniforms;
ModelPose pose;

enum class Blend { kOpaque, kAlpha, kAdditive };

struct DrawItem {
  const ObjectRecord* object = nullptr;
  Mat4 transform;
  Blend blend = Blend::kOpaque;
  float depth = 0.0f;   // view distance of the object's position
};

Blend BlendOf(const ObjectRecord& object) {
  if (object.ghost) return Blend::kAdditive;
  if (object.blendMode == kBlendAlpha || object.opacityPercent < kPercent) return Blend::kAlpha;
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

void SetLights(const EngineState& engine) {
  float positions[kMaxLights * 3] = {};
  float colours[kMaxLights * 3] = {};
  int count = 0;
  for (const std::optional<LightRecord>& light : engine.lights) {
    if (!light || count == kMaxLights) continue;
    positions[count * 3] = light->position.x;
    positions[count * 3 + 1] = light->position.y;
    positions[count * 3 + 2] = light->position.z;
    colours[count * 3] = static_cast<float>((light->colour >> 16) & 0xFFu) / kChannelMax;
    colours[count * 3 + 1] = static_cast<float>((light->colour >> 8) & 0xFFu) / kChannelMax;
    colours[count * 3 + 2] = static_cast<float>(light->colour & 0xFFu) / kChannelMax;
    ++count;
  }
  if (count == 0) {
    // With no light made, lit objects are lit from the camera.
    positions[0] = engine.camera.position.x;
    positions[1] = engine.camera.position.y;
    positions[2] = engine.camera.position.z;
    colours[0] = colours[1] = colours[2] = 1.0f;
    count = 1;
  }
  glUniform1i(uniforms.lightCount, count);
  glUniform3fv(uniforms.lightPositions, kMaxLights, positions);
  glUniform3fv(uniforms.lightColours, kMaxLights, colours);
  glUniform1f(uniforms.ambient, kAmbientLevel);
}

void BindTexture(const GlTexture* texture, const ObjectRecord& object) {
  const GlTexture& chosen = texture != nullptr ? *texture : WhiteTexture();
  SamplerFilter filter = !chosen.mipmapped      ? (texture != nullptr ? SamplerFilter::kNearest : SamplerFilter::kLinear)
                         : object.mipFilter != 0 ? SamplerFilter::kLinearMipmapped
                                                 : SamplerFilter::kLinear;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, chosen.name);
  glBindSampler(0, Sampler(object.addressing == kAddressingWrap, filter));
}

void SetTransform(const Mat4& model) {
  glUniformMatrix4fv(uniforms.model, 1, GL_FALSE, model.m.data());
  std::array<float, 9> normal = NormalMatrix(model);
  glUniformMatrix3fv(uniforms.normalMatrix, 1, GL_FALSE, normal.data());
  // A mirroring transform turns the winding round.
  glFrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
}

// Colour the texture is multiplied by: the material's diffuse, the tint, the opacity. A lit
// object adds the material's emissive colour after shading.
void SetColour(const ObjectRecord& object, const ModelMaterial* material) {
  float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
  float emissive[3] = {0.0f, 0.0f, 0.0f};
  if (material != nullptr) {
    red = material->diffuse.r;
    green = material->diffuse.g;
    blue = material->diffuse.b;
    alpha = material->diffuse.a;
    emissive[0] = material->emissive.r;
    emissive[1] = material->emissive.g;
    emissive[2] = material->emissive.b;
  }
  if (object.tint) {
    red *= static_cast<float>((*object.tint >> 16) & 0xFFu) / kChannelMax;
    green *= static_cast<float>((*object.tint >> 8) & 0xFFu) / kChannelMax;
    blue *= static_cast<float>(*object.tint & 0xFFu) / kChannelMax;
  }
  alpha *= std::clamp(object.opacityPercent, 0.0f, kPercent) / kPercent;
  glUniform4f(uniforms.colour, red, green, blue, alpha);
  glUniform3fv(uniforms.emissive, 1, emissive);
}

void DrawMesh(const GpuMesh& mesh) {
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void DrawModel(const DrawItem& item, const GpuMeshSet& set) {
  const ObjectRecord& object = *item.object;
  const ModelData& model = *object.model;
  PoseModel(model, object.animation.frame, pose);
  const GlTexture* replacement = object.textureImage != 0 ? ImageTexture(object.textureImage) : nullptr;
  for (std::size_t n = 0; n < model.nodes.size() && n < pose.nodeGlobal.size(); ++n) {
    for (int index : model.nodes[n].meshes) {
      if (index < 0 || static_cast<std::size_t>(index) >= set.meshes.size()) continue;
      const GpuMesh& mesh = set.meshes[static_cast<std::size_t>(index)];
      const ModelMesh& source = model.meshes[static_cast<std::size_t>(index)];
      const ModelMaterial* material =
          source.material >= 0 && static_cast<std::size_t>(source.material) < model.materials.size()
              ? &model.materials[static_cast<std::size_t>(source.material)]
              : nullptr;
      const GlTexture* texture = replacement;
      if (texture == nullptr && material != nullptr && !material->texturePath.empty()) {
        texture = FileTexture(material->texturePath);
      }
      bool skinned = mesh.skinned && static_cast<std::size_t>(index) < pose.boneMatrices.size() &&
                     pose.boneMatrices[static_cast<std::size_t>(index)].size() == source.bones.size();
      if (skinned) {
        const std::vector<ModelMatrix>& bones = pose.boneMatrices[static_cast<std::size_t>(index)];
        glUniformMatrix4fv(uniforms.bones, static_cast<GLsizei>(bones.size()), GL_FALSE, bones.front().m.data());
        SetTransform(item.transform);
      } else {
        SetTransform(item.transform * FromModelMatrix(pose.nodeGlobal[n]));
      }
      glUniform1i(uniforms.skinned, skinned ? 1 : 0);
      BindTexture(texture, object);
      SetColour(object, material);
      DrawMesh(mesh);
    }
  }
  glUniform1i(uniforms.skinned, 0);
}

void DrawItemNow(const DrawItem& item) {
  const ObjectRecord& object = *item.object;
  const GpuMeshSet& set = ObjectMeshes(object);
  if (set.meshes.empty()) return;
  ApplyBlend(item.blend, item.blend == Blend::kOpaque ||
                             (item.blend == Blend::kAlpha && object.opacityPercent >= kPercent));
  glUniform1i(uniforms.lit, object.lit ? 1 : 0);
  glUniform1i(uniforms.twoSided, set.doubleSided ? 1 : 0);
  if (set.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  if (object.source == ObjectSource::kModel && object.model) {
    DrawModel(item, set);
    return;
  }
  SetTransform(item.transform);
  BindTexture(object.textureImage != 0 ? ImageTexture(object.textureImage) : nullptr, object);
  SetColour(object, nullptr);
  DrawMesh(set.meshes.front());
}

// The view rectangle in GL's framebuffer coordinates (from the bottom-left), clamped to the screen.
bool ViewViewport(const ViewState& view, GLint& x, GLint& y, GLsizei& width, GLsizei& height) {
  int left = std::clamp(view.left, 0, kScreenWidth);
  int right = std::clamp(view.right, 0, kScreenWidth);
  int top = std::clamp(view.top, 0, kScreenHeight);
  int bottom = std::clamp(view.bottom, 0, kScreenHeight);
  if (right <= left || bottom <= top) return false;
  x = left;
  y = kScreenHeight - bottom;
  width = right - left;
  height = bottom - top;
  return true;
}
}  // namespace

bool InitSceneRenderer() {
  program = BuildGlProgram("scene", kVertexSource, kFragmentSource);
  if (program == 0) return false;
  uniforms.model = glGetUniformLocation(program, "uModel");
  uniforms.viewProjection = glGetUniformLocation(program, "uViewProjection");
  uniforms.normalMatrix = glGetUniformLocation(program, "uNormalMatrix");
  uniforms.skinned = glGetUniformLocation(program, "uSkinned");
  uniforms.bones = glGetUniformLocation(program, "uBones");
  uniforms.texture = glGetUniformLocation(program, "uTexture");
  uniforms.colour = glGetUniformLocation(program, "uColour");
  uniforms.emissive = glGetUniformLocation(program, "uEmissive");
  uniforms.lit = glGetUniformLocation(program, "uLit");
  uniforms.twoSided = glGetUniformLocation(program, "uTwoSided");
  uniforms.lightCount = glGetUniformLocation(program, "uLightCount");
  uniforms.lightPositions = glGetUniformLocation(program, "uLightPositions");
  uniforms.lightColours = glGetUniformLocation(program, "uLightColours");
  uniforms.ambient = glGetUniformLocation(program, "uAmbient");
  return InitParticleRenderer();
}

void ShutdownSceneRenderer() {
  ShutdownParticleRenderer();
  if (program != 0) glDeleteProgram(program);
  program = 0;
}

void RenderScene() {
  const EngineState& engine = Engine();
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
  if (program == 0 || !ViewViewport(engine.view, x, y, width, height)) return;
  glViewport(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  if (engine.backdropClear) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  Mat4 viewProjection = Perspective(engine.view.fieldOfView, engine.view.aspect, kNearPlane, kFarPlane) *
                        CameraView(engine.camera);
  ViewBasis basis = CameraBasis(engine.camera);
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> blended;
  for (const std::optional<ObjectRecord>& record : engine.objects) {
    if (!record || !record->shown) continue;
    DrawItem item;
    item.object = &*record;
    item.transform = ObjectTransform(record->position, record->angles, record->scalePercent);
    item.blend = BlendOf(*record);
    item.depth = ToViewSpace(basis, record->position).z;
    (item.blend == Blend::kOpaque ? opaque : blended).push_back(item);
  }
  std::stable_sort(blended.begin(), blended.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

  glUseProgram(program);
  glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniform1i(uniforms.texture, 0);
  glUniform1i(uniforms.skinned, 0);
  SetLights(engine);
  for (const DrawItem& item : opaque) DrawItemNow(item);
  for (const DrawItem& item : blended) DrawItemNow(item);
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);

  RenderParticles(viewProjection, static_cast<float>(height));

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, kScreenWidth, kScreenHeight);
}
