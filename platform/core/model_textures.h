// The textures of a model object's materials: decoded when the object loads, by the same decoder,
// picture budget and failure memory as any picture, and shared by every object that holds them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_state.h"

// The textures of the model's materials for a load into object number `object` (whose textures
// the load frees), one per material, null where it names none. A texture file some object holds
// already is shared, not read again; any other is opened by the media path rules and decoded once
// per load, however many materials name it. A texture that did not resolve, cannot be read or
// decoded, or has no room in the picture budget is left null and named once per load as a media
// fault by its ModelMaterial::textureMediaPath (ReportMediaFault), with no engine error.
std::vector<std::shared_ptr<const ModelTexture>> LoadModelTextures(const ModelData& model, int object);

// Forgets which texture files are held (program-start state); objects keep the textures they hold.
void ForgetModelTextures();
