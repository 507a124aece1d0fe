// The GLSL sources of the scene programs.
#include "platform/sdl/gl_scene_shaders.h"

// Places each scene vertex and shades each pixel, with the defines put before both sources
// choosing the inputs and steps compiled, so the varyings declared in the two must match under
// every combination. A vertex is trimmed, then skinned, then moved by uModel and uViewProjection.
// Trimming moves the corner and its texture coordinate together, so the picture stays put: with
// uTrim (0.25, 0, 1, 1), the corner at u 0 takes u 0.25 and its x is multiplied by 0.5, while the
// corner at u 1 keeps both.
const char* const kSceneVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
#ifdef LIT
uniform mat3 uNormalMatrix;
#ifdef FACETED
uniform vec3 uLightPositions[LIGHT_COUNT];
out vec3 vToLight[LIGHT_COUNT];
out float vFacing[LIGHT_COUNT];  // unit normal . vToLight; 0 without a normal
#else
out vec3 vScenePosition;
out vec3 vNormal;
#endif
#endif
#ifdef SKINNED
uniform mat4 uBones[64];
#endif
#ifdef TRIMMED
uniform vec4 uTrim;  // the flat's part drawn: texture coordinates (u0, v0) to (u1, v1)
#endif
out vec2 vTexCoord;
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
  vec2 texCoord = aTexCoord;
#ifdef TRIMMED
  // A flat's corner at texture coordinates c (0 or 1 each) lies at (1 - 2c) times its half size,
  // mirrored on the back face; it moves to the corner of the part drawn on the same plane.
  texCoord = mix(uTrim.xy, uTrim.zw, aTexCoord);
  position.xy *= (1.0 - 2.0 * texCoord) * (1.0 - 2.0 * aTexCoord);
#endif
#ifdef SKINNED
  mat4 skin = aWeights.x * uBones[aBones.x] + aWeights.y * uBones[aBones.y] +
              aWeights.z * uBones[aBones.z] + aWeights.w * uBones[aBones.w];
  position = skin * position;
  normal = mat3(skin) * normal;
#endif
  vec4 scene = uModel * position;
#ifdef LIT
#ifdef FACETED
  vec3 sceneNormal = uNormalMatrix * normal;
  float size = length(sceneNormal);
  vec3 unitNormal = size > 1e-8 ? sceneNormal / size : vec3(0.0);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vToLight[i] = uLightPositions[i] - scene.xyz;
    vFacing[i] = dot(unitNormal, vToLight[i]);
  }
#else
  vScenePosition = scene.xyz;
  vNormal = uNormalMatrix * normal;
#endif
#endif
  vTexCoord = texCoord;
  gl_Position = uViewProjection * scene;
}
)";

// The alpha test follows the multiplication by uColour, so opacity counts in it. Its range is
// half-open: two passes sharing the bound 1 - 0.5 / 255 split the pixels with none drawn twice,
// alpha 1 going to one and 254 / 255 to the other. Faceted facing is clamped and divided by
// distance here, not per vertex, because neither result varies linearly across a triangle. Light
// is capped at 1 before emissive is added: ambient 0.3 plus 0.9 gives 1, not 1.2. A zero normal
// leaves ambient only.
const char* const kSceneFragmentSource = R"(
#ifdef LIT
#ifdef FACETED
in vec3 vToLight[LIGHT_COUNT];
in float vFacing[LIGHT_COUNT];
#else
in vec3 vScenePosition;
in vec3 vNormal;
uniform vec3 uLightPositions[LIGHT_COUNT];
#endif
uniform vec3 uEmissive;
uniform vec3 uLightColours[LIGHT_COUNT];
uniform float uAmbient;
#endif
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
#ifdef ALPHA_RANGE
uniform vec2 uAlphaRange;   // only pixels of alpha in [x, y) are drawn
#endif
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vTexCoord);
#ifdef DISCARD_TRANSPARENT
  if (texel.a < 0.5 / 255.0) discard;
#endif
  vec4 colour = texel * uColour;
#ifdef ALPHA_RANGE
  if (colour.a < uAlphaRange.x || colour.a >= uAlphaRange.y) discard;
#endif
#ifdef LIT
  vec3 light = vec3(uAmbient);
#ifdef FACETED
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    float distance = length(vToLight[i]);
    if (distance > 1e-6) light += uLightColours[i] * (max(vFacing[i], 0.0) / distance);
  }
#else
  float size = length(vNormal);
  if (size > 1e-8) {
    vec3 normal = vNormal / size;
    for (int i = 0; i < LIGHT_COUNT; ++i) {
      vec3 toLight = uLightPositions[i] - vScenePosition;
      float distance = length(toLight);
      if (distance > 1e-6) light += uLightColours[i] * max(dot(normal, toLight / distance), 0.0);
    }
  }
#endif
  colour.rgb = colour.rgb * min(light, vec3(1.0)) + uEmissive;
#endif
  fragColour = colour;
}
)";
