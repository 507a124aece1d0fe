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
// Draws each shown emitter as one batch of GL points added onto the picture. RenderParticles turns
// an emitter's particles into positions with the share of life left, uploads them to a shared
// buffer, and picks the textured or plain program by whether the emitter's picture has a texture.
// The vertex shader sizes points by distance and the fragment shader fades them.
// InitParticleRenderer must have built both programs, or nothing is drawn.
constexpr float kChannelMax = 255.0f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kFloatsPerParticle = 4;  // x, y, z, life left 0..1

// Two programs, compiled with and without TEXTURED, so that a software rasteriser runs only the
// code in use.
const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aLifeLeft;
uniform mat4 uViewProjection;
uniform float uSize;
uniform float uPixelsPerUnit;
flat out float vLifeLeft;  // one value over a point: nothing to interpolate
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  gl_PointSize = max(uSize * uPixelsPerUnit / max(gl_Position.w, 1e-3), 1.0);
  vLifeLeft = aLifeLeft;
}
)";

// gl_PointCoord runs from 0 to 1 across the point's square, so dropping what lies over 0.5 from
// the centre leaves a disc; the textured variant takes its shape from the picture's alpha instead.
// Life left goes into alpha, which scales the light added by the blending.
const char* const kFragmentSource = R"(
flat in float vLifeLeft;
uniform sampler2D uTexture;
uniform vec3 uColour;
out vec4 fragColour;
void main() {
#ifdef TEXTURED
  vec4 texel = texture(uTexture, gl_PointCoord);
  if (texel.a < 0.5 / 255.0) discard;
  fragColour = vec4(texel.rgb * uColour, texel.a * vLifeLeft);
#else
  if (length(gl_PointCoord - vec2(0.5)) > 0.5) discard;
  fragColour = vec4(uColour, vLifeLeft);
#endif
}
)";

struct ParticleProgram {
  GLuint name = 0;
  GLint viewProjection = -1, size = -1, pixelsPerUnit = -1, texture = -1, colour = -1;
};

ParticleProgram plain;     // round points of the emitter's colour
ParticleProgram textured;  // the emitter's picture tinted by its colour
GLuint vertexArray = 0;
GLuint vertexBuffer = 0;
// Kept between emitters and frames so that its memory is reused; clear() empties it without giving
// up capacity.
std::vector<float> vertices;

// A uniform the compiled variant does not use gets location -1, which glUniform calls ignore, so
// RenderParticles can set the same uniforms on both programs.
bool Build(ParticleProgram& program, bool withTexture) {
  program.name = BuildGlProgram("particles", kVertexSource, kFragmentSource, withTexture ? "#define TEXTURED\n" : "");
  if (program.name == 0)
    return false;
  program.viewProjection = glGetUniformLocation(program.name, "uViewProjection");
  program.size = glGetUniformLocation(program.name, "uSize");
  program.pixelsPerUnit = glGetUniformLocation(program.name, "uPixelsPerUnit");
  program.texture = glGetUniformLocation(program.name, "uTexture");
  program.colour = glGetUniformLocation(program.name, "uColour");
  return true;
}
}  // namespace

bool InitParticleRenderer() {
  if (!Build(plain, false) || !Build(textured, true))
    return false;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  // Must be bound before the attribute pointers are set, since they record the current buffer.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  constexpr GLsizei kStride = kFloatsPerParticle * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Zeroed names make a repeated call harmless and stop RenderParticles from drawing until the next
// successful init.
void ShutdownParticleRenderer() {
  if (vertexBuffer != 0)
    glDeleteBuffers(1, &vertexBuffer);
  if (vertexArray != 0)
    glDeleteVertexArrays(1, &vertexArray);
  for (ParticleProgram* program : {&plain, &textured}) {
    if (program->name != 0)
      glDeleteProgram(program->name);
    *program = ParticleProgram{};
  }
  vertexArray = vertexBuffer = 0;
}

void RenderParticles(const Mat4& viewProjection, float viewportHeight) {
  const EngineState& engine = Engine();
  if (plain.name == 0 || textured.name == 0)
    return;
  float focal = 1.0f / std::tan(engine.view.fieldOfView * 0.5f * kDegreesToRadians);
  bool started = false;
  const ParticleProgram* inUse = nullptr;
  for (const std::optional<EmitterRecord>& emitter : engine.emitters) {
    if (!emitter || !emitter->shown || emitter->particles.empty())
      continue;
    // Shared state is set at the first emitter with something to draw, so a frame without
    // particles changes no GL state.
    if (!started) {
      for (const ParticleProgram* program : {&plain, &textured}) {
        glUseProgram(program->name);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, viewProjection.m.data());
        // Pixels covered by one unit at w = 1. A 90 degree field of view gives focal 1, so a
        // height of 480 gives 240; the shader then makes a particle of size 2 at w = 10 into 2 *
        // 240 / 10 = 48 pixels.
        glUniform1f(program->pixelsPerUnit, focal * viewportHeight * 0.5f);
        glUniform1i(program->texture, 0);
      }
      glEnable(GL_PROGRAM_POINT_SIZE);
      glEnable(GL_DEPTH_TEST);
      // Particles are still hidden by nearer scene depth but write none, so they cannot cut holes
      // in each other.
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      // Colour times alpha is added to the picture. Addition gives the same sum in any order, so
      // particles need no sorting by depth.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glBindVertexArray(vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
      started = true;
    }
    vertices.clear();
    // Keeps the division below from meeting a zero or negative lifetime.
    float lifetime = emitter->lifetime > 0 ? static_cast<float>(emitter->lifetime) : 1.0f;
    for (const Particle& particle : emitter->particles) {
      // Age 15 of lifetime 60 leaves 0.75. An age past the lifetime would go negative and is held
      // at 0, which adds no light.
      float left = 1.0f - static_cast<float>(particle.age) / lifetime;
      vertices.insert(vertices.end(),
                      {particle.position.x, particle.position.y, particle.position.z, left > 0.0f ? left : 0.0f});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    const GlTexture* texture = emitter->image != 0 ? ImageTexture(emitter->image) : nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name : WhiteTexture().name);
    glBindSampler(0, Sampler(false, SamplerFilter::kLinear));
    const ParticleProgram* program = texture != nullptr ? &textured : &plain;
    // inUse starts null, so the first emitter binds its program even though the setup loop left
    // one current.
    if (program != inUse)
      glUseProgram(program->name);
    inUse = program;
    glUniform1f(program->size, emitter->size);
    glUniform3f(program->colour, static_cast<float>(emitter->red) / kChannelMax,
                static_cast<float>(emitter->green) / kChannelMax, static_cast<float>(emitter->blue) / kChannelMax);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(emitter->particles.size()));
  }
  if (started) {
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glDisable(GL_PROGRAM_POINT_SIZE);
  }
}
