// Encodes a canvas as PNG, BMP (24-bit) or TGA (32-bit) file bytes.
#include "tools/mediagen/image_writers.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kPngColourTypeRgb = 2;
constexpr int kPngColourTypeRgba = 6;
constexpr int kPngBitDepth = 8;
constexpr int kPngCompressionLevel = 6;
constexpr int kBmpFileHeaderBytes = 14;
constexpr int kBmpInfoHeaderBytes = 40;
constexpr int kBmpBitsPerPixel = 24;
constexpr int kBmpPixelsPerMetre = 2835;  // 72 dots per inch
constexpr int kTgaHeaderBytes = 18;
constexpr int kTgaTrueColour = 2;
constexpr int kTgaBitsPerPixel = 32;
constexpr int kTgaAlphaBits = 8;

void Put32Big(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += static_cast<char>((v >> shift) & 0xFF);
  }
}
void Put16Little(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32Little(std::string& out, std::uint32_t v) {
  Put16Little(out, v & 0xFFFF);
  Put16Little(out, v >> 16);
}

void PngChunk(std::string& out, const char* type, const std::string& data) {
  Put32Big(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  Put32Big(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string EncodePng(const Canvas& canvas) {
  const bool alpha = canvas.HasTransparency();
  const int channels = alpha ? 4 : 3;
  std::vector<Bytef> raw;
  raw.reserve(static_cast<std::size_t>(canvas.Height()) * (1 + static_cast<std::size_t>(canvas.Width()) * channels));
  for (int y = 0; y < canvas.Height(); ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour c = canvas.At(x, y);
      raw.push_back(c.r);
      raw.push_back(c.g);
      raw.push_back(c.b);
      if (alpha) {
        raw.push_back(c.a);
      }
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), kPngCompressionLevel) != Z_OK) {
    throw std::runtime_error("PNG compression failed");
  }
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32Big(header, static_cast<std::uint32_t>(canvas.Width()));
  Put32Big(header, static_cast<std::uint32_t>(canvas.Height()));
  header += static_cast<char>(kPngBitDepth);
  header += static_cast<char>(alpha ? kPngColourTypeRgba : kPngColourTypeRgb);
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
  PngChunk(out, "IHDR", header);
  PngChunk(out, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  PngChunk(out, "IEND", "");
  return out;
}

std::string EncodeBmp(const Canvas& canvas) {
  const int rowBytes = (canvas.Width() * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * canvas.Height());
  std::string out = "BM";
  Put32Little(out, kBmpFileHeaderBytes + kBmpInfoHeaderBytes + pixelBytes);
  Put32Little(out, 0);
  Put32Little(out, kBmpFileHeaderBytes + kBmpInfoHeaderBytes);
  Put32Little(out, kBmpInfoHeaderBytes);
  Put32Little(out, static_cast<std::uint32_t>(canvas.Width()));
  Put32Little(out, static_cast<std::uint32_t>(canvas.Height()));  // positive: bottom-up
  Put16Little(out, 1);                                            // planes
  Put16Little(out, kBmpBitsPerPixel);
  Put32Little(out, 0);                                            // no compression
  Put32Little(out, pixelBytes);
  Put32Little(out, kBmpPixelsPerMetre);
  Put32Little(out, kBmpPixelsPerMetre);
  Put32Little(out, 0);
  Put32Little(out, 0);
  for (int y = canvas.Height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour c = canvas.At(x, y);
      row += static_cast<char>(c.b);
      row += static_cast<char>(c.g);
      row += static_cast<char>(c.r);
    }
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    out += row;
  }
  return out;
}

std::string EncodeTga(const Canvas& canvas) {
  std::string out(kTgaHeaderBytes, '\0');
  out[2] = static_cast<char>(kTgaTrueColour);
  out[12] = static_cast<char>(canvas.Width() & 0xFF);
  out[13] = static_cast<char>(canvas.Width() >> 8);
  out[14] = static_cast<char>(canvas.Height() & 0xFF);
  out[15] = static_cast<char>(canvas.Height() >> 8);
  out[16] = static_cast<char>(kTgaBitsPerPixel);
  out[17] = static_cast<char>(kTgaAlphaBits);  // origin bottom-left
  for (int y = canvas.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour c = canvas.At(x, y);
      out += static_cast<char>(c.b);
      out += static_cast<char>(c.g);
      out += static_cast<char>(c.r);
      out += static_cast<char>(c.a);
    }
  }
  return out;
}
