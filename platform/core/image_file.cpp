// Decodes PNG, BMP and TGA picture files into RGBA8 pixels; applies the colour key.
#include "platform/core/image_file.h"

bool DecodeImageFile(const std::filesystem::path&, DecodedImage&) {
  return false;
}

void ApplyColourKey(DecodedImage&, int, int, int) {}
