// Why a media file could not be opened or decoded, and the one line a player reads about it.
#pragma once

#include <string_view>

class OpenFile;

enum class MediaFault {
  kNone,                 // opened or decoded
  kNotFound,             // no file of that name
  kRefusedPath,          // absolute, a drive, ".." or a link leading out of the working folder, a link loop
  kNotRegularFile,       // a folder, a FIFO, a device
  kUnreadable,           // the file could not be opened or read
  kTooLarge,             // more bytes than any such media file has
  kTooManyPixels,        // a picture whose header claims a side or an area past the limits
  kOverPictureBudget,    // a picture whose pixels would take every picture held past their budget
  kBadSampleRate,        // a sound of fewer than 8,000 or more than 192,000 samples a second
  kTooManyChannels,      // a sound of more than 8 channels
  kSoundTooLong,         // a sound whose samples, converted for playing, would pass 64 MB
  kDeviceRefused,        // the sound device cannot play a sound or track the core accepted
  kTruncated,            // the file ends before the data its headers announce
  kBadStructure,         // corrupt or unsupported contents
  kTooManyFaceCorners,   // a model face of more corners than the importer triangulates in linear time
  kTooManyModelObjects,  // a model of more frames, meshes or materials than the importer takes in bounded memory
};

// Words for the fault: "not found", "truncated", ...
std::string_view DescribeMediaFault(MediaFault fault);

// True for the faults of finding the file (it is missing to the game), false for those of reading it.
bool IsPathFault(MediaFault fault);

// True for the faults of the file's bytes (damaged, undecodable or past a limit): the same bytes
// fail the same way at every load.
bool IsContentFault(MediaFault fault);

// True for the faults of the moment, not of the file (a read error, a picture the budget has no
// room for now): tried again at the next load, and named again when it fails again.
bool IsPassingFault(MediaFault fault);

// Opens the media file of a game path (null reads as empty) for a load call. On a fault: writes
// its line (ReportMediaFault), leaves kErrorFileMissing (kErrorFileUnreadable when the file exists
// but cannot be opened) and gives false. The opened file's read refuses the bytes that failed to
// decode at its path before (RefuseKnownLoadFailure), so they are not decoded again.
bool OpenMediaFileOrReport(const char* gamePath, OpenFile& file);

// True for kNone; otherwise remembers the bytes read as a failed load when they are at fault
// (RememberLoadFailure), writes the line of the fault, leaves kErrorFileUnreadable (or
// kErrorFileMissing for a path fault) and gives false.
bool DecodedOrReported(const char* gamePath, const OpenFile& file, MediaFault fault);

// Writes "media file \"<path>\" (looked for in <working folder>): <why>" to standard error, the
// game path written with '/' as it is looked up (MediaPathAsLookedUp), once per path and fault
// until the engine is reset; a passing fault (IsPassingFault) at every call. A file not found is
// not written while SetMissingMediaReported(false).
void ReportMediaFault(std::string_view gamePath, MediaFault fault);

// Whether ReportMediaFault writes the line of a file not found (true at start; kept over engine
// resets). A program that has said once that the working folder holds none of the game's media
// turns it off, so that no line per file follows.
void SetMissingMediaReported(bool reported);
