// Reporting a media file that could not be opened or decoded: the one line a player reads about
// it, and the error word the load call leaves.
#pragma once

#include <string_view>

#include "platform/core/decoders/media_fault_code.h"

class OpenFile;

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
