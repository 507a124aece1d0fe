// Decodes PNG files into RGBA8 pixels and encodes them back, with libpng, its warnings and errors
// kept off the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/decoders/image_file.h"
#include "platform/core/decoders/media_fault_code.h"

// Decodes the bytes of a PNG whose chunks and size have been checked (DecodeImageBytes does so):
// 1, 2, 4, 8 or 16 bits per sample (16 cut to 8), any colour type, interlaced or not; grey becomes
// R = G = B, a tRNS chunk becomes alpha; every other ancillary chunk (text, gamma, colour profile)
// is skipped uninflated, so a PNG costs what its pixels cost. kBadStructure when libpng reports an error or a palette
// index past the end of the palette; libpng's warnings are dropped and nothing is written to the
// terminal. On any fault the image is untouched.
MediaFault DecodePngPixels(const std::string& bytes, DecodedImage& image);

// The PNG file bytes of width by height RGBA8 pixels (rows from the top): 8 bits per sample, colour
// type RGBA, not interlaced. False, bytes untouched, when rgba is not width * height * 4 bytes or
// libpng fails; nothing is written to the terminal.
bool EncodePngPixels(const std::vector<std::uint8_t>& rgba, int width, int height, std::string& bytes);
