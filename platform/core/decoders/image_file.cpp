// Decodes PNG, BMP and TGA picture files into RGBA8 pixels; applies the colour key.
#include "platform/core/decoders/image_file.h"

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/png_pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

enum class ImageKind { kUnknown, kPng, kBmp, kTga };

constexpr int kBytesPerPixel = 4;
// Larger pictures are refused before decoding: no media file comes near them (the largest is 1024
// by 1024), and a hostile header must not make the decoder allocate gigabytes.
constexpr int kMaxImageSide = 4096;
constexpr std::uint64_t kMaxImagePixels = 16'000'000;
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngWidthOffset = 16;  // in the IHDR chunk, big-endian 32-bit
constexpr std::size_t kPngHeightOffset = 20;
constexpr std::size_t kPngBitDepthOffset = 24;
constexpr std::size_t kPngColourTypeOffset = 25;
// Chunks: big-endian 32-bit data length, 4-byte type, data, 4-byte CRC; lengths stay below 2^31.
constexpr std::size_t kPngSignatureBytes = 8;
constexpr std::size_t kPngChunkLengthBytes = 4;
constexpr std::size_t kPngChunkTypeBytes = 4;
constexpr std::size_t kPngChunkOverheadBytes = 12;
constexpr std::uint32_t kPngMaxChunkLength = 0x7FFFFFFF;
constexpr std::uint32_t kPngHeaderChunkLength = 13;
constexpr std::string_view kPngHeaderChunk = "IHDR";
constexpr std::string_view kPngDataChunk = "IDAT";
constexpr std::string_view kPngEndChunk = "IEND";
// Samples per pixel by colour type (0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA); 0: invalid.
constexpr int kPngSamplesPerPixel[] = {1, 0, 3, 1, 2, 0, 4};
// Deflate writes at most 258 bytes per 2 bits of output: no stream inflates past ~1032 times its size.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint64_t kDeflateSlackBytes = 1024;
constexpr unsigned char kBmpSignature[] = {'B', 'M'};
constexpr std::size_t kBmpInfoSizeOffset = 14;     // size of the info header that follows
constexpr std::uint32_t kBmpCoreHeaderBytes = 12;  // the oldest form: 16-bit unsigned sides
constexpr std::size_t kBmpWidthOffset = 18;        // later forms: little-endian signed 32-bit
constexpr std::size_t kBmpHeightOffset = 22;       // negative for top-down rows
constexpr std::size_t kBmpCoreHeightOffset = 20;
constexpr std::size_t kBmpPixelOffsetOffset = 10;  // little-endian 32-bit: where the pixels start
constexpr std::size_t kBmpCoreBitsOffset = 24;     // little-endian 16-bit bits per pixel
constexpr std::size_t kBmpBitsOffset = 28;
constexpr std::size_t kBmpCompressionOffset = 30;  // little-endian 32-bit, info headers only
constexpr std::uint32_t kBmpUncompressed = 0;
constexpr std::uint32_t kBmpRunLength8 = 1;
constexpr std::uint32_t kBmpRunLength4 = 2;
constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpRowAlignBytes = 4;
// A run-length coded BMP packet of 2 bytes gives at most 255 pixels.
constexpr std::uint64_t kMaxBmpRunPixelsPerByte = 128;
constexpr std::size_t kTgaWidthOffset = 12;  // little-endian 16-bit
constexpr std::size_t kTgaHeightOffset = 14;
constexpr std::size_t kTgaHeaderBytes = 18;
constexpr std::size_t kTgaIdLengthOffset = 0;
constexpr std::size_t kTgaColourMapTypeOffset = 1;
constexpr std::size_t kTgaImageTypeOffset = 2;
constexpr std::size_t kTgaColourMapLengthOffset = 5;  // little-endian 16-bit
constexpr std::size_t kTgaColourMapEntryBitsOffset = 7;
constexpr std::size_t kTgaPixelBitsOffset = 16;
constexpr unsigned char kTgaRunLengthTypeFlag = 0x08;  // types 9, 10, 11 are 1, 2, 3 run-length coded
constexpr unsigned char kTgaRunPacketFlag = 0x80;
constexpr unsigned char kTgaPacketCountMask = 0x7F;
constexpr int kBitsPerByte = 8;
constexpr std::string_view kTgaExtension = ".tga";

bool StartsWith(const std::string& bytes, const unsigned char* signature, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

std::uint32_t ReadBigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint32_t ReadLittleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

bool HasTgaExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return extension == kTgaExtension;
}

bool IsSideAllowed(std::int64_t side) {
  return side > 0 && side <= kMaxImageSide;
}

// kNone when both sides and the area are inside the limits, else kTooManyPixels (kBadStructure for
// an empty side).
MediaFault CheckPictureSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) {
    return MediaFault::kBadStructure;
  }
  if (!IsSideAllowed(width) || !IsSideAllowed(height) ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxImagePixels) {
    return MediaFault::kTooManyPixels;
  }
  return MediaFault::kNone;
}

// Walks a PNG's chunks from the header to IEND: every chunk's length plus its 12 bytes of length,
// type and CRC must fit inside the file (the decoder loops on a chunk cut short), the first is
// IHDR, and the image data chunks must hold enough compressed bytes for the pixels the header
// announces (so a header-only or cut-off file is refused before its pixels are allocated).
MediaFault CheckPngChunks(const std::string& bytes) {
  std::size_t at = kPngSignatureBytes;
  std::uint64_t dataBytes = 0;
  bool first = true;
  for (;;) {
    if (bytes.size() - at < kPngChunkOverheadBytes) {
      return MediaFault::kTruncated;
    }
    const std::uint32_t length = ReadBigEndian32(bytes, at);
    const std::string_view type = std::string_view(bytes).substr(at + kPngChunkLengthBytes, kPngChunkTypeBytes);
    if (length > kPngMaxChunkLength) {
      return MediaFault::kBadStructure;
    }
    if (bytes.size() - at - kPngChunkOverheadBytes < length) {
      return MediaFault::kTruncated;
    }
    if (first && (type != kPngHeaderChunk || length != kPngHeaderChunkLength)) {
      return MediaFault::kBadStructure;
    }
    first = false;
    if (type == kPngDataChunk) {
      dataBytes += length;
    }
    at += kPngChunkOverheadBytes + length;
    if (type == kPngEndChunk) {
      break;
    }
  }
  const auto colourType = static_cast<unsigned char>(bytes[kPngColourTypeOffset]);
  const auto bitDepth = static_cast<unsigned char>(bytes[kPngBitDepthOffset]);
  if (colourType >= std::size(kPngSamplesPerPixel) || kPngSamplesPerPixel[colourType] == 0) {
    return MediaFault::kBadStructure;
  }
  const std::uint64_t rowBits = std::uint64_t{ReadBigEndian32(bytes, kPngWidthOffset)} * bitDepth *
                                static_cast<std::uint64_t>(kPngSamplesPerPixel[colourType]);
  const std::uint64_t rawBytes =
      ReadBigEndian32(bytes, kPngHeightOffset) * ((rowBits + kBitsPerByte - 1) / kBitsPerByte);
  if (dataBytes * kMaxDeflateRatio + kDeflateSlackBytes < rawBytes) {
    return dataBytes == 0 ? MediaFault::kBadStructure : MediaFault::kTruncated;
  }
  return MediaFault::kNone;
}

// A BMP must hold its whole header, be uncompressed, run-length coded or bit fields (kBadStructure
// otherwise), and hold every row of uncompressed pixels and enough bytes for run-length coded ones.
MediaFault CheckBmpPixelBytes(const std::string& bytes, bool coreHeader, std::uint64_t width, std::uint64_t height) {
  if (bytes.size() < (coreHeader ? kBmpCoreBitsOffset + 2 : kBmpCompressionOffset + 4)) {
    return MediaFault::kTruncated;
  }
  const std::uint64_t pixelStart = ReadLittleEndian(bytes, kBmpPixelOffsetOffset, 4);
  const std::uint64_t bits = ReadLittleEndian(bytes, coreHeader ? kBmpCoreBitsOffset : kBmpBitsOffset, 2);
  const std::uint32_t compression = coreHeader ? kBmpUncompressed : ReadLittleEndian(bytes, kBmpCompressionOffset, 4);
  if (compression != kBmpUncompressed && compression != kBmpRunLength8 && compression != kBmpRunLength4 &&
      compression != kBmpBitFields) {
    return MediaFault::kBadStructure;
  }
  if (pixelStart > bytes.size()) {
    return MediaFault::kTruncated;
  }
  const std::uint64_t available = bytes.size() - pixelStart;
  if (compression == kBmpUncompressed || compression == kBmpBitFields) {
    const std::uint64_t rowBytes =
        (width * bits + kBitsPerByte * kBmpRowAlignBytes - 1) / (kBitsPerByte * kBmpRowAlignBytes) * kBmpRowAlignBytes;
    // The last row's padding may be missing.
    const std::uint64_t needed = rowBytes * (height - 1) + (width * bits + kBitsPerByte - 1) / kBitsPerByte;
    return available >= needed ? MediaFault::kNone : MediaFault::kTruncated;
  }
  return available * kMaxBmpRunPixelsPerByte >= width * height ? MediaFault::kNone : MediaFault::kTruncated;
}

// True when the file holds every pixel its TGA header announces (the TGA decoder would fill a
// short file's missing pixels with zeros and report success).
bool HoldsEveryTgaPixel(const std::string& bytes) {
  const auto at = [&bytes](std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); };
  const std::size_t pixelBytes = (at(kTgaPixelBitsOffset) + kBitsPerByte - 1) / kBitsPerByte;
  const std::size_t mapEntryBytes = (at(kTgaColourMapEntryBitsOffset) + kBitsPerByte - 1) / kBitsPerByte;
  const std::size_t mapBytes =
      at(kTgaColourMapTypeOffset) != 0 ? ReadLittleEndian(bytes, kTgaColourMapLengthOffset, 2) * mapEntryBytes : 0;
  std::size_t offset = kTgaHeaderBytes + at(kTgaIdLengthOffset) + mapBytes;
  const std::size_t pixels = static_cast<std::size_t>(ReadLittleEndian(bytes, kTgaWidthOffset, 2)) *
                             ReadLittleEndian(bytes, kTgaHeightOffset, 2);
  if (pixelBytes == 0 || offset > bytes.size()) {
    return false;
  }
  if ((at(kTgaImageTypeOffset) & kTgaRunLengthTypeFlag) == 0) {
    return bytes.size() - offset >= pixels * pixelBytes;
  }
  for (std::size_t decoded = 0; decoded < pixels;) {
    if (offset >= bytes.size()) {
      return false;
    }
    const unsigned char packet = at(offset++);
    const std::size_t count = (packet & kTgaPacketCountMask) + 1u;
    const std::size_t valueBytes = (packet & kTgaRunPacketFlag) != 0 ? pixelBytes : pixelBytes * count;
    if (bytes.size() - offset < valueBytes) {
      return false;
    }
    offset += valueBytes;
    decoded += count;
  }
  return true;
}

// What a picture's header says: its kind and its sides in pixels.
struct PictureHeader {
  ImageKind kind = ImageKind::kUnknown;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The kind and size of picture, the kind judged by the extension for TGA and by the signature
// otherwise, when its header and size checks pass; otherwise why not, with the kind left kUnknown.
MediaFault ClassifyImage(const std::filesystem::path& file, const std::string& bytes, PictureHeader& header) {
  header = PictureHeader{};
  if (HasTgaExtension(file)) {
    if (bytes.size() < kTgaHeaderBytes) {
      return MediaFault::kTruncated;
    }
    const std::int64_t width = ReadLittleEndian(bytes, kTgaWidthOffset, 2);
    const std::int64_t height = ReadLittleEndian(bytes, kTgaHeightOffset, 2);
    if (const MediaFault fault = CheckPictureSize(width, height); fault != MediaFault::kNone) {
      return fault;
    }
    if (!HoldsEveryTgaPixel(bytes)) {
      return MediaFault::kTruncated;
    }
    header = {ImageKind::kTga, width, height};
    return MediaFault::kNone;
  }
  if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) {
    if (bytes.size() < kPngSignatureBytes + kPngChunkOverheadBytes + kPngHeaderChunkLength) {
      return MediaFault::kTruncated;
    }
    const std::int64_t width = ReadBigEndian32(bytes, kPngWidthOffset);
    const std::int64_t height = ReadBigEndian32(bytes, kPngHeightOffset);
    if (const MediaFault fault = CheckPictureSize(width, height); fault != MediaFault::kNone) {
      return fault;
    }
    if (const MediaFault fault = CheckPngChunks(bytes); fault != MediaFault::kNone) {
      return fault;
    }
    header = {ImageKind::kPng, width, height};
    return MediaFault::kNone;
  }
  if (StartsWith(bytes, kBmpSignature, sizeof kBmpSignature)) {
    if (bytes.size() < kBmpHeightOffset + 4) {
      return MediaFault::kTruncated;
    }
    const bool coreHeader = ReadLittleEndian(bytes, kBmpInfoSizeOffset, 4) == kBmpCoreHeaderBytes;
    const auto width = coreHeader ? static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpWidthOffset, 2))
                                  : static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpWidthOffset, 4));
    const auto height = coreHeader ? static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpCoreHeightOffset, 2))
                                   : static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpHeightOffset, 4));
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (const MediaFault fault = CheckPictureSize(width, rows); fault != MediaFault::kNone) {
      return fault;
    }
    if (const MediaFault fault =
            CheckBmpPixelBytes(bytes, coreHeader, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(rows));
        fault != MediaFault::kNone) {
      return fault;
    }
    header = {ImageKind::kBmp, width, rows};
    return MediaFault::kNone;
  }
  return MediaFault::kBadStructure;
}

SDL_Surface* DecodeSurface(ImageKind kind, SDL_RWops* source) {
  switch (kind) {
    case ImageKind::kBmp:
      return IMG_LoadBMP_RW(source);
    case ImageKind::kTga:
      return IMG_LoadTGA_RW(source);
    case ImageKind::kPng:
    case ImageKind::kUnknown:
      break;
  }
  return nullptr;
}

// True unless the surface has 8-bit palette indices and one of them is past its palette's end
// (the conversion to RGBA would make its colour up).
bool IndexesInsidePalette(SDL_Surface* surface) {
  const SDL_Palette* palette = surface->format->palette;
  if (palette == nullptr || surface->format->BytesPerPixel != 1) {
    return true;
  }
  if (SDL_LockSurface(surface) != 0) {
    return false;
  }
  bool inside = true;
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int row = 0; row < surface->h && inside; ++row) {
    const std::uint8_t* line = pixels + static_cast<std::size_t>(surface->pitch) * row;
    inside = std::all_of(line, line + surface->w, [palette](std::uint8_t index) { return index < palette->ncolors; });
  }
  SDL_UnlockSurface(surface);
  return inside;
}

// Decodes a BMP or TGA whose header checks have passed into RGBA8 pixels (its sides are checked
// by the caller).
MediaFault DecodeWithSdl(ImageKind kind, const std::string& bytes, DecodedImage& image) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) {
    return MediaFault::kUnreadable;
  }
  SDL_Surface* decoded = DecodeSurface(kind, source);
  SDL_RWclose(source);
  if (decoded == nullptr) {
    return MediaFault::kBadStructure;
  }
  SDL_Surface* converted =
      IndexesInsidePalette(decoded) ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (converted == nullptr) {
    return MediaFault::kBadStructure;
  }
  MediaFault fault = MediaFault::kBadStructure;
  if (SDL_LockSurface(converted) == 0) {
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * kBytesPerPixel;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int row = 0; row < converted->h; ++row) {
      std::memcpy(image.rgba.data() + rowBytes * row, pixels + static_cast<std::size_t>(converted->pitch) * row,
                  rowBytes);
    }
    SDL_UnlockSurface(converted);
    fault = MediaFault::kNone;
  }
  SDL_FreeSurface(converted);
  return fault;
}

}  // namespace

std::uint64_t PicturePixelBytes(std::int64_t width, std::int64_t height) {
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * kBytesPerPixel;
}

MediaFault DecodeImageBytes(const std::filesystem::path& name, const std::string& bytes, DecodedImage& image,
                            std::uint64_t pixelBytesAllowed) {
  PictureHeader header;
  if (const MediaFault fault = ClassifyImage(name, bytes, header); fault != MediaFault::kNone) {
    return fault;
  }
  if (PicturePixelBytes(header.width, header.height) > pixelBytesAllowed) {
    return MediaFault::kOverPictureBudget;
  }
  DecodedImage result;
  const MediaFault fault =
      header.kind == ImageKind::kPng ? DecodePngPixels(bytes, result) : DecodeWithSdl(header.kind, bytes, result);
  if (fault != MediaFault::kNone) {
    return fault;
  }
  if (CheckPictureSize(result.width, result.height) != MediaFault::kNone) {
    return MediaFault::kBadStructure;
  }
  if (result.rgba.size() > pixelBytesAllowed) {
    return MediaFault::kOverPictureBudget;
  }
  image = std::move(result);
  return MediaFault::kNone;
}

MediaFault DecodeOpenImage(const OpenFile& file, DecodedImage& image, std::uint64_t pixelBytesAllowed) {
  std::string bytes;
  if (const MediaFault fault = ReadOpenFile(file, kMaxImageFileBytes, bytes); fault != MediaFault::kNone) {
    return fault;
  }
  return DecodeImageBytes(file.Path(), bytes, image, pixelBytesAllowed);
}
bool DecodeImageFile(const std::filesystem::path& file, DecodedImage& image) {
  OpenFile opened;
  return OpenForReading(file, opened) == MediaFault::kNone && DecodeOpenImage(opened, image) == MediaFault::kNone;
}

void ApplyColourKey(DecodedImage& image, int red, int green, int blue) {
  for (std::size_t at = 0; at + kBytesPerPixel <= image.rgba.size(); at += kBytesPerPixel) {
    std::uint8_t* pixel = image.rgba.data() + at;
    if (pixel[0] == red && pixel[1] == green && pixel[2] == blue) {
      std::fill(pixel, pixel + kBytesPerPixel, std::uint8_t{0});
    }
  }
}
