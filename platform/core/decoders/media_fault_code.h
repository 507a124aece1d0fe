// Why a media file could not be opened or decoded, and the words that name it.
#pragma once

#include <string_view>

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
