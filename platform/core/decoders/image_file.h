// Decodes PNG, BMP and TGA picture files into RGBA8 pixels; applies the colour key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_fault_code.h"

// RGBA8 pixels, 4 bytes per pixel in the order R, G, B, A; rows from top to bottom, no padding.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// No bound on a decode's pixel bytes beyond the limits of one picture.
inline constexpr std::uint64_t kAnyPixelBytes = UINT64_MAX;

// The RGBA8 bytes of a picture of width by height pixels.
std::uint64_t PicturePixelBytes(std::int64_t width, std::int64_t height);

// Decodes the bytes of a PNG, BMP or TGA file (TGA chosen by name's extension, any case; PNG and
// BMP by their signature). Refused before any pixel is allocated: a side over 4096 or an area over
// 16 million pixels (kTooManyPixels), more RGBA8 bytes than pixelBytesAllowed (kOverPictureBudget),
// a file shorter than its headers, chunks or pixels announce (kTruncated), an unknown signature or
// BMP compression (kBadStructure). kBadStructure when the decoder fails or a palette index is past
// the end of its palette. Nothing is written to the terminal. On any fault the image is untouched.
MediaFault DecodeImageBytes(const std::filesystem::path& name, const std::string& bytes, DecodedImage& image,
                            std::uint64_t pixelBytesAllowed = kAnyPixelBytes);

// Reads an open file (at most 64 MiB) and decodes it as DecodeImageBytes does, named by its path.
MediaFault DecodeOpenImage(const OpenFile& file, DecodedImage& image, std::uint64_t pixelBytesAllowed = kAnyPixelBytes);

// Opens and decodes a file as DecodeOpenImage does. False on a missing, truncated, corrupt or
// unsupported file; the image is then untouched.
bool DecodeImageFile(const std::filesystem::path& file, DecodedImage& image);

// Pixels whose R, G, B equal the key (channels 0..255) become fully transparent: RGBA 0, 0, 0, 0.
void ApplyColourKey(DecodedImage& image, int red, int green, int blue);
