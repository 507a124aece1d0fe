// One update of a particle emitter: ageing, motion and emission, with the emitter's own generator.
#pragma once

#include "platform/core/engine_state.h"

inline constexpr int kMaxParticlesPerEmitter = 1024;

// Particles past their lifetime go; the rest move by velocity x time step (gravity pulls along
// scene -y); then min(spawn count, flush count when above 0) new ones leave the emitter's position
// in a cone about its turned +z axis at the launch speed. Never draws from the game's generator.
void UpdateParticleEmitter(EmitterRecord& emitter);
