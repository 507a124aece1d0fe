// Decodes PNG, BMP and TGA picture files into RGBA8 pixels; applies the colour key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// RGBA8 pixels, 4 bytes per pixel in the order R, G, B, A; rows from top to bottom, no padding.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes a PNG, BMP or TGA file (TGA chosen by the extension, any case; PNG and BMP by their
// signature). False on a missing, truncated, corrupt or unsupported file; the image is then untouched.
bool DecodeImageFile(const std::filesystem::path& file, DecodedImage& image);

// Pixels whose R, G, B equal the key (channels 0..255) become fully transparent: RGBA 0, 0, 0, 0.
void ApplyColourKey(DecodedImage& image, int red, int green, int blue);
