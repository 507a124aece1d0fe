// One update of a particle emitter: ageing, motion and emission, with the emitter's own generator.
#include "platform/core/particle_update.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine_random.h"

namespace {
// Advances one emitter by one update: expired particles are erased, the survivors move, and new
// ones are added last, so a particle first moves in the update after its birth. Launch directions
// come from draws on the emitter's own seed, are turned by the emitter's angles and scaled to its
// launch speed.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kConeSpread = 0.5f;  // largest sideways share of a launch direction

Vector3 RotateX(Vector3 v, float degrees) {
  float c = std::cos(degrees * kDegreesToRadians);
  float s = std::sin(degrees * kDegreesToRadians);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vector3 RotateY(Vector3 v, float degrees) {
  float c = std::cos(degrees * kDegreesToRadians);
  float s = std::sin(degrees * kDegreesToRadians);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
Vector3 RotateZ(Vector3 v, float degrees) {
  float c = std::cos(degrees * kDegreesToRadians);
  float s = std::sin(degrees * kDegreesToRadians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// -1 .. 1 from the emitter's generator.
float Spread(std::uint32_t& seed) {
  return static_cast<float>(NextRandomDraw(seed)) / static_cast<float>(kRandomDrawMax) * 2.0f - 1.0f;
}
}  // namespace

void UpdateParticleEmitter(EmitterRecord& emitter) {
  // Tested before ageing: with a lifetime of 3, a particle moves in three updates, its age
  // reaching 3, and is erased at the start of the fourth.
  std::erase_if(emitter.particles, [&emitter](const Particle& p) { return p.age >= emitter.lifetime; });
  for (Particle& p : emitter.particles) {
    // Gravity changes the velocity first, so this update's move already uses the new value.
    p.velocity.y -= emitter.gravity * emitter.timeStep;
    p.position.x += p.velocity.x * emitter.timeStep;
    p.position.y += p.velocity.y * emitter.timeStep;
    p.position.z += p.velocity.z * emitter.timeStep;
    ++p.age;
  }
  int count = emitter.spawnCount;
  if (emitter.flushCount > 0)
    count = std::min(count, emitter.flushCount);
  for (int i = 0; i < count && static_cast<int>(emitter.particles.size()) < kMaxParticlesPerEmitter; ++i) {
    Vector3 direction{Spread(emitter.spreadSeed) * kConeSpread, Spread(emitter.spreadSeed) * kConeSpread, 1.0f};
    // Turning keeps length, so the length taken before it still serves to normalise; the 1 along z
    // keeps it from being zero.
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + 1.0f);
    direction = RotateZ(RotateY(RotateX(direction, emitter.angles.x), emitter.angles.y), emitter.angles.z);
    float speed = emitter.launchSpeed / length;
    emitter.particles.push_back(
        Particle{emitter.position, {direction.x * speed, direction.y * speed, direction.z * speed}, 0});
  }
}
