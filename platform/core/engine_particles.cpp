// Particle emitter operations; the update itself is UpdateParticleEmitter.
#include "platform/core/engine_errors.h"
#include "platform/engine.h"

namespace {
EmitterRecord* Emitter(int emitter) {
  return FindRecord(Engine().emitters, emitter);
}
}  // namespace

// Moves a fresh record over whatever the slot held, so reusing a number drops the old emitter's
// particles, placement, colour and motion settings. The new emitter is hidden, with spawn count,
// lifetime and time step at 0, so the setters have to run after this call, not before it.
void CreateParticleEmitter(int emitter, int image, int flushCount, float size) {
  std::optional<EmitterRecord>* slot = SlotForNumber(Engine().emitters, emitter);
  if (slot == nullptr)
    return;
  EmitterRecord record;
  record.image = image;
  record.flushCount = flushCount;
  record.size = size;
  // Seeding from the number gives emitters 3 and 4 different generator states, while a recreated
  // emitter 3 starts from the same state again.
  record.spreadSeed = static_cast<std::uint32_t>(emitter);
  *slot = std::move(record);
}

void PlaceParticleEmitter(int emitter, float x, float y, float z) {
  if (EmitterRecord* e = Emitter(emitter))
    e->position = {x, y, z};
}

void RotateParticleEmitter(int emitter, float angleX, float angleY, float angleZ) {
  if (EmitterRecord* e = Emitter(emitter))
    e->angles = {angleX, angleY, angleZ};
}

// Channels are stored as given, without clamping to 0..255.
void SetParticleColour(int emitter, int red, int green, int blue) {
  if (EmitterRecord* e = Emitter(emitter)) {
    e->red = red;
    e->green = green;
    e->blue = blue;
  }
}

void SetParticleLaunchSpeed(int emitter, float speed) {
  if (EmitterRecord* e = Emitter(emitter))
    e->launchSpeed = speed;
}

void SetParticleSpawnCount(int emitter, int count) {
  if (EmitterRecord* e = Emitter(emitter))
    e->spawnCount = count;
}

void SetParticleTimeStep(int emitter, float step) {
  if (EmitterRecord* e = Emitter(emitter))
    e->timeStep = step;
}

void SetParticleLifetime(int emitter, int lifetime) {
  if (EmitterRecord* e = Emitter(emitter))
    e->lifetime = lifetime;
}

void SetParticleGravity(int emitter, float gravity) {
  if (EmitterRecord* e = Emitter(emitter))
    e->gravity = gravity;
}

void ShowParticleEmitter(int emitter) {
  if (EmitterRecord* e = Emitter(emitter))
    e->shown = true;
}

void RemoveParticleEmitter(int emitter) {
  // The slot is indexed only once the lookup has found a record; the reset also frees its
  // particles.
  if (Emitter(emitter) != nullptr)
    Engine().emitters[static_cast<std::size_t>(emitter)].reset();
}
