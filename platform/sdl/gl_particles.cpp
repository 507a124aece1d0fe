// Particle emitters drawn as point sprites: round, coloured, fading over their lifetime, additive.
#include "platform/sdl/gl_particles.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/engine_state.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_textures.h"

namespace {
constexpr float kChannelMax = 255.0f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kFloatsPerParticle = 4;   // x, y, z, life left 0..1

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aLifeLeft;
uniform mat4 uViewProjection;
uniform float uSize;
uniform float uPixelsPerUnit;
out float vLifeLeft;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  gl_PointSize = max(uSize * uPixelsPerUnit / max(gl_Position.w, 1e-3), 1.0);
  vLifeLeft = aLifeLeft;
}
)";

const char* const kFragmentSource = R"(#version 330 core
in float vLifeLeft;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform vec3 uColour;
out vec4 fragColour;
void main() {
  vec4 texel = vec4(1.0);
  if (uTextured) {
    texel = texture(uTexture, gl_PointCoord);
  } else if (length(gl_PointCoord - vec2(0.5)) > 0.5) {
    discard;
  }
  if (texel.a < 0.5 / 255.0) discard;
  fragColour = vec4(texel.rgb * uColour, texel.a * vLifeLeft);
}
)";

GLuint program = 0;
GLuint vertexArray = 0;
GLuint vertexBuffer = 0;
GLint viewProjectionLocation = -1, sizeLocation = -1, pixelsLocation = -1;
GLint textureLocation = -1, texturedLocation = -1, colourLocation = -1;
std::vector<float> vertices;
}  // namespace

bool InitParticleRenderer() {
  program = BuildGlProgram("particles", kVertexSource, kFragmentSource);
  if (program == 0) return false;
  viewProjectionLocation = glGetUniformLocation(program, "uViewProjection");
  sizeLocation = glGetUniformLocation(program, "uSize");
  pixelsLocation = glGetUniformLocation(program, "uPixelsPerUnit");
  textureLocation = glGetUniformLocation(program, "uTexture");
  texturedLocation = glGetUniformLocation(program, "uTextured");
  colourLocation = glGetUniformLocation(program, "uColour");
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  constexpr GLsizei kStride = kFloatsPerParticle * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void ShutdownParticleRenderer() {
  if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
  if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
  if (program != 0) glDeleteProgram(program);
  program = vertexArray = vertexBuffer = 0;
}

void RenderParticles(const Mat4& viewProjection, float viewportHeight) {
  const EngineState& engine = Engine();
  if (program == 0) return;
  float focal = 1.0f / std::tan(engine.view.fieldOfView * 0.5f * kDegreesToRadians);
  bool started = false;
  for (const std::optional<EmitterRecord>& emitter : engine.emitters) {
    if (!emitter || !emitter->shown || emitter->particles.empty()) continue;
    if (!started) {
      glUseProgram(program);
      glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, viewProjection.m.data());
      glUniform1f(pixelsLocation, focal * viewportHeight * 0.5f);
      glUniform1i(textureLocation, 0);
      glEnable(GL_PROGRAM_POINT_SIZE);
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glBindVertexArray(vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
      started = true;
    }
    vertices.clear();
    float lifetime = emitter->lifetime > 0 ? static_cast<float>(emitter->lifetime) : 1.0f;
    for (const Particle& particle : emitter->particles) {
      float left = 1.0f - static_cast<float>(particle.age) / lifetime;
      vertices.insert(vertices.end(), {particle.position.x, particle.position.y, particle.position.z,
                                       left > 0.0f ? left : 0.0f});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    const GlTexture* texture = emitter->image != 0 ? ImageTexture(emitter->image) : nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name : WhiteTexture().name);
    glBindSampler(0, Sampler(false, SamplerFilter::kLinear));
    glUniform1i(texturedLocation, texture != nullptr ? 1 : 0);
    glUniform1f(sizeLocation, emitter->size);
    glUniform3f(colourLocation, static_cast<float>(emitter->red) / kChannelMax,
                static_cast<float>(emitter->green) / kChannelMax, static_cast<float>(emitter->blue) / kChannelMax);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(emitter->particles.size()));
  }
  if (started) {
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_PROGRAM_POINT_SIZE);
  }
}
