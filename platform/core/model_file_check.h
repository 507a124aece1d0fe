// The structure check an ".x" file passes before the model importer reads it.
#pragma once

#include <string_view>

// True when the bytes are an uncompressed text or binary ".x" file whose tokens are whole and
// whose known data objects (frames, meshes and their normals, texture coordinates, vertex colours,
// material lists and skin weights, materials, animation keys) hold every number their counts
// announce, with every index inside the list it indexes. Unknown data objects are only checked
// for whole tokens and matched braces. Text must already be UTF-8.
bool IsWellFormedXFile(std::string_view bytes);
