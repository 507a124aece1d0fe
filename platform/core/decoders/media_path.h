// Maps the game's media paths and the texture names inside model files onto files under the working folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_fault_code.h"

// Sets the working folder that every media path is relative to. Until set, it is the process's
// current directory at the time of each lookup.
void SetMediaRoot(const std::filesystem::path& root);

// The working folder (absolute).
std::filesystem::path MediaRoot();

// The existing regular file that a game path names. The game path is relative to the working
// folder, separated by '\' (or '/'), UTF-8 (or code page 932 when not valid UTF-8). A component
// whose exact name is missing is looked up ignoring ASCII case, the first such name in byte order
// winning. Refused (nullopt): empty, absolute or drive paths, paths that lead outside the working
// folder (through ".." or a link), and missing files.
std::optional<std::filesystem::path> ResolveMediaPath(std::string_view gamePath);

// The existing regular file that a texture name read from a model file names, relative to that
// model's folder. The name's bytes are UTF-8, or code page 932 when they are not valid UTF-8.
// The same refusals as ResolveMediaPath: a model file is outside input and never makes the game
// open a file outside the working folder.
std::optional<std::filesystem::path> ResolveModelTexturePath(const std::filesystem::path& modelFile,
                                                             std::string_view textureName);
// The same lookup, giving why it failed: kNone with file set, or kNotFound, kRefusedPath or
// kNotRegularFile with file untouched.
MediaFault ResolveModelTexture(const std::filesystem::path& modelFile, std::string_view textureName,
                               std::filesystem::path& file);

// How a media fault names a model's texture: the model's folder under the working folder and the
// name (in UTF-8), joined by '\' as game paths are; a name that is not a relative name stands alone.
std::string ModelTextureMediaPath(const std::filesystem::path& modelFile, std::string_view textureName);

// A game path as it is looked up here: each '\' written as '/'.
std::string MediaPathAsLookedUp(std::string_view gamePath);

// Opens the file ResolveMediaPath finds for a game path, so that the file read is the one checked:
// the opened file must be a regular file at the real location the rules allowed (a name swapped
// for a link, a FIFO or a folder meanwhile is refused). kNone on success, with opened's path the
// one ResolveMediaPath gives; otherwise why (kNotFound, kRefusedPath, kNotRegularFile, kUnreadable)
// and opened untouched.
MediaFault OpenMediaFile(std::string_view gamePath, OpenFile& opened);

// Opens a file that ResolveMediaPath or ResolveModelTexturePath gave, by the same rules and checks
// as OpenMediaFile at the time of opening: a file under the working folder swapped for a link out
// of it, a FIFO or a folder since it was resolved is refused. The same results as OpenMediaFile.
MediaFault OpenResolvedMediaFile(const std::filesystem::path& file, OpenFile& opened);
