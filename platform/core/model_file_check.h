// The structure check an ".x" file passes before the model importer reads it.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/media_fault.h"

// Faces of more corners are refused: the importer's triangulation costs the square of a face's corners.
constexpr std::size_t kMaxModelFaceCorners = 64;
// Files of more frames, meshes or materials (or a material list of more entries) are refused: the
// importer spends about a kilobyte on each and matches every material of a list with every face.
constexpr std::size_t kMaxModelFrames = 1024;
constexpr std::size_t kMaxModelMeshes = 1024;
constexpr std::size_t kMaxModelMaterials = 256;
// Entries of all material lists in a file: the importer makes a material of its own for each.
constexpr std::size_t kMaxModelMaterialUses = 1024;

// kNone when the bytes are an uncompressed text or binary ".x" file the importer reads as the check
// does: tokens whole, separators where the importer reads them, known data objects (frames, meshes
// and their normals, texture coordinates, vertex colours, material lists and skin weights,
// materials, animation keys) holding every number their counts announce, every index inside the
// list it indexes, references "{ Name }" only where the importer takes them (material lists and
// animations), at most one material list per mesh (a single face index only for a mesh with faces),
// at least one frame or mesh at the top, and no mesh at the top beside a lone top frame holding
// meshes (the importer would drop that frame's meshes). Unknown data objects are only checked
// for whole tokens and matched braces. Every name token is shorter than 1024 bytes as UTF-8
// (binary names converted from code page 932 when not valid UTF-8). Text must already be UTF-8.
// kTooManyFaceCorners for a face of more than kMaxModelFaceCorners corners, kTooManyModelObjects
// past kMaxModelFrames, kMaxModelMeshes, kMaxModelMaterials or kMaxModelMaterialUses, otherwise
// kBadStructure.
// Time linear in the size; memory at most one byte per face beside the bytes, which are not copied.
MediaFault CheckXFileStructure(std::string_view bytes);

// CheckXFileStructure(bytes) == MediaFault::kNone.
bool IsWellFormedXFile(std::string_view bytes);
