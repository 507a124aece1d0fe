// Encodes a canvas as PNG, BMP (24-bit) or TGA (32-bit) file bytes.
#pragma once

#include <string>

#include "tools/mediagen/canvas.h"

std::string EncodePng(const Canvas& canvas);  // RGB when every pixel is opaque, else RGBA
std::string EncodeBmp(const Canvas& canvas);  // 24-bit, bottom-up rows; alpha dropped
std::string EncodeTga(const Canvas& canvas);  // uncompressed, 32-bit with alpha, bottom-up rows
