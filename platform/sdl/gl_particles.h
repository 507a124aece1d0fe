// Particle emitters drawn as point sprites: round, coloured, fading over their lifetime, additive.
#pragma once

#include "platform/sdl/gl_math.h"

bool InitParticleRenderer();
void ShutdownParticleRenderer();
// Draws every shown emitter's particles; viewportHeight in pixels sizes the points.
void RenderParticles(const Mat4& viewProjection, float viewportHeight);
