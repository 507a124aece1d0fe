// The structure check an ".x" file passes before the model importer reads it.
#pragma once

#include <string_view>

// True when the bytes are an uncompressed text or binary ".x" file whose tokens are whole and
// whose known data objects (frames, meshes and their normals, texture coordinates, vertex colours,
// material lists and skin weights, materials, animation keys) hold every number their counts
// announce, with every index inside the list it indexes. Unknown data objects are only checked
// for whole tokens and matched braces. Every name token is shorter than 1024 bytes as UTF-8
// (binary names converted from code page 932 when not valid UTF-8). Text must already be UTF-8.
bool IsWellFormedXFile(std::string_view bytes);
