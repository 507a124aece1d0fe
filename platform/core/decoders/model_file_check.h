// The structure check an ".x" file passes before the model importer reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/decoders/media_fault_code.h"

// Faces of more corners are refused: the importer's triangulation costs the square of a face's corners.
constexpr std::size_t kMaxModelFaceCorners = 64;
// Files of more frames, meshes or materials (or a material list of more entries) are refused: the
// importer spends about a kilobyte on each and matches every material of a list with every face.
constexpr std::size_t kMaxModelFrames = 1024;
constexpr std::size_t kMaxModelMeshes = 1024;
constexpr std::size_t kMaxModelMaterials = 256;
// Entries of all material lists in a file: the importer makes a material of its own for each.
constexpr std::size_t kMaxModelMaterialUses = 1024;

// What the importer builds of a file that passes the check, before its post-processing steps.
struct XFileCounts {
  std::size_t frames = 0;    // nodes: the frames, less each unnamed one merged into its parent as
                             // its only frame, and a root of the importer's own unless exactly one frame is at the top
  std::size_t meshes = 0;    // one per material used by a mesh's faces; one for a mesh without a material list
  std::size_t vertices = 0;  // one per face corner
  std::size_t faces = 0;
  std::size_t materials = 0;  // those at the top and in material lists; 1 (a default) without any
  bool operator==(const XFileCounts&) const = default;
};

// kNone when the bytes are an uncompressed text or binary ".x" file the importer reads as the check
// does: tokens whole, separators where the importer reads them, known data objects (frames, meshes
// and their normals, texture coordinates, vertex colours, material lists and skin weights,
// materials, animation keys) holding every number their counts announce, every index inside the
// list it indexes, references "{ Name }" only where the importer takes them (material lists and
// animations), at most one material list per mesh (a single face index only for a mesh with faces),
// at least one frame or mesh at the top, and no mesh at the top beside a lone top frame holding
// meshes or merging its only frame (the importer would drop that frame's meshes), and no unnamed
// frame holding meshes and frames as the only frame of a frame without meshes (the importer would
// merge it and drop its frames). Unknown data objects are only checked
// for whole tokens and matched braces. Every name token is shorter than 1024 bytes as UTF-8
// (binary names converted from code page 932 when not valid UTF-8). Text must already be UTF-8.
// A binary file is read by our own reader alone: it must also be one that text can say unchanged,
// every name it gives the importer one name token of text, every string free of quotes and NULs,
// every float written so that the importer's text reader reads back the same float (an integer
// where a float is due stands for its value), and no object with an empty type.
// kTooManyFaceCorners for a face of more than kMaxModelFaceCorners corners, kTooManyModelObjects
// past kMaxModelFrames, kMaxModelMeshes, kMaxModelMaterials or kMaxModelMaterialUses, otherwise
// kBadStructure.
// Time linear in the size; memory at most one byte per face beside the bytes, which are not copied,
// and for a binary file its text form (a few times its size).
// `counts`, when given, receives what the importer builds of an accepted file.
MediaFault CheckXFileStructure(std::string_view bytes, XFileCounts* counts = nullptr);

// The text the importer is to read of a file that passes CheckXFileStructure: a text file as it is,
// a binary one as our own reader took it, written as text (which passes the check with the same
// counts). The check's fault otherwise, `text` then untouched.
MediaFault XFileTextForm(std::string bytes, std::string& text, XFileCounts* counts = nullptr);

// CheckXFileStructure(bytes) == MediaFault::kNone.
bool IsWellFormedXFile(std::string_view bytes);
