// Why a media file could not be opened or decoded, and the words that name it.
#include "platform/core/decoders/media_fault_code.h"

#include "platform/core/decoders/model_file_check.h"

// The switch has no default, so a compiler can warn about an enumerator without words; a value
// outside the enum reaches the last return. The views point at string literals and stay valid for
// the whole run.
std::string_view DescribeMediaFault(MediaFault fault) {
  switch (fault) {
    case MediaFault::kNone:
      return "loaded";
    case MediaFault::kNotFound:
      return "not found";
    case MediaFault::kRefusedPath:
      return "refused path (absolute, or leading outside the folder)";
    case MediaFault::kNotRegularFile:
      return "not a regular file";
    case MediaFault::kUnreadable:
      return "unreadable";
    case MediaFault::kTooLarge:
      return "too large";
    case MediaFault::kTooManyPixels:
      return "picture too large";
    case MediaFault::kOverPictureBudget:
      return "pictures held at once would pass their 256 MB budget";
    case MediaFault::kBadSampleRate:
      return "sample rate outside 8000 to 192000 Hz";
    case MediaFault::kTooManyChannels:
      return "more than 8 channels";
    case MediaFault::kSoundTooLong:
      return "sound too long (its converted samples would pass 64 MB)";
    case MediaFault::kDeviceRefused:
      return "refused by the sound device";
    case MediaFault::kTruncated:
      return "truncated";
    case MediaFault::kBadStructure:
      return "bad structure";
    case MediaFault::kTooManyFaceCorners:
      // Ties the number in the words to the importer's limit: changing the constant stops the
      // build until the text is changed too.
      static_assert(kMaxModelFaceCorners == 64);
      return "a model face of more than 64 corners";
    case MediaFault::kTooManyModelObjects:
      static_assert(kMaxModelFrames == 1024 && kMaxModelMeshes == 1024 && kMaxModelMaterials == 256 &&
                    kMaxModelMaterialUses == 1024);
      return "a model of more than 1024 frames, 1024 meshes, 256 materials or 1024 material uses";
  }
  return "unknown fault";
}

bool IsPathFault(MediaFault fault) {
  return fault == MediaFault::kNotFound || fault == MediaFault::kRefusedPath || fault == MediaFault::kNotRegularFile;
}

// The three predicates never overlap, but they don't cover everything: kNone and kDeviceRefused
// give false in all of them.
bool IsContentFault(MediaFault fault) {
  switch (fault) {
    case MediaFault::kTooLarge:
    case MediaFault::kTooManyPixels:
    case MediaFault::kBadSampleRate:
    case MediaFault::kTooManyChannels:
    case MediaFault::kSoundTooLong:
    case MediaFault::kTruncated:
    case MediaFault::kBadStructure:
    case MediaFault::kTooManyFaceCorners:
    case MediaFault::kTooManyModelObjects:
      return true;
    // An enumerator added later lands here and counts as no content fault until it is listed
    // above.
    default:
      return false;
  }
}

// The budget fault depends on the allowance passed to the decode: a 1024 by 1024 picture needs
// 4,194,304 bytes, so it fails with 4,000,000 allowed and can succeed with more. kTooManyPixels
// compares with fixed limits, hence its place among the content faults.
bool IsPassingFault(MediaFault fault) {
  return fault == MediaFault::kUnreadable || fault == MediaFault::kOverPictureBudget;
}
