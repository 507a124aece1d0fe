// The model of each entity type and the per-frame guard that brings a missing one back.
#pragma once

struct Entity;

// Every model stands at these angles (degrees) once loaded.
constexpr float kModelPitch = 90.0f, kModelYaw = 180.0f, kModelRoll = 0.0f;

// Shows `object` if hidden; when it holds nothing, reloads the model of entity type `type`
// (a transformed boss at its last transformation frame). Types without a model do nothing more.
void EnsureEntityModel(int object, int type, const Entity& entity);
