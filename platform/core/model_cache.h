// Parsed model files shared by every object loaded from them: each file is read, checked and
// parsed once per run, keyed by its resolved path (a file that changes later is not read again).
#pragma once

#include <memory>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/model_file.h"

// The model in file (opened through the media path rules): parsed at its first successful load of
// the run, then the same read-only model for every later load of that path. On a fault model is
// null and nothing is kept.
MediaFault LoadSharedModel(const OpenFile& file, std::shared_ptr<const ModelData>& model);

// Empties the cache (program-start state); objects keep the models they hold.
void ForgetSharedModels();
