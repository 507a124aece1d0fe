// Decodes PNG, BMP and TGA picture files into RGBA8 pixels; applies the colour key.
#include "platform/core/image_file.h"

#include "platform/core/file_bytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Turns a picture file into RGBA8 pixels in two stages: the header is checked by hand on the raw
// bytes, and only a file that passes reaches SDL_image. The kind found by ClassifyImage picks the
// decoder, so DecodeSurface does no probing of its own. DecodeImageFile then converts the decoded
// surface to one pixel layout and copies it row by row into a result that replaces the caller's
// image only at the end. ApplyColourKey is a separate step on pixels already decoded.
enum class ImageKind { kUnknown, kPng, kBmp, kTga };

constexpr int kBytesPerPixel = 4;
// Larger pictures are refused before decoding: no media file comes near it, and a hostile header
// must not make the decoder allocate gigabytes.
constexpr int kMaxImageSide = 8192;
constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngWidthOffset = 16;   // in the IHDR chunk, big-endian 32-bit
constexpr std::size_t kPngHeightOffset = 20;
constexpr unsigned char kBmpSignature[] = {'B', 'M'};
constexpr std::size_t kBmpInfoSizeOffset = 14;  // size of the info header that follows
constexpr std::uint32_t kBmpCoreHeaderBytes = 12;  // the oldest form: 16-bit unsigned sides
constexpr std::size_t kBmpWidthOffset = 18;     // later forms: little-endian signed 32-bit
constexpr std::size_t kBmpHeightOffset = 22;    // negative for top-down rows
constexpr std::size_t kBmpCoreHeightOffset = 20;
constexpr std::size_t kTgaWidthOffset = 12;   // little-endian 16-bit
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

// The length test comes first, so memcmp cannot read past the end of a short file.
bool StartsWith(const std::string& bytes, const unsigned char* signature, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

// The caller must have checked that four bytes exist at the offset. The cast to unsigned char
// stops bytes from 0x80 up from sign-extending over the bits already gathered.
std::uint32_t ReadBigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Goes from the last byte down to the first: bytes 0x40 0x01 with count 2 give 0x0140 = 320. The
// caller checks the bounds, and count may be at most 4.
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

// Takes 64 bits so that any unsigned 32-bit side and any negated 32-bit height arrive with their
// value intact.
bool IsSideAllowed(std::int64_t side) {
  return side > 0 && side <= kMaxImageSide;
}

// True when the file holds every pixel its TGA header announces (the TGA decoder would fill a
// short file's missing pixels with zeros and report success).
bool HoldsEveryTgaPixel(const std::string& bytes) {
  const auto at = [&bytes](std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); };
  // Rounds up to whole bytes: 15 bits per pixel give (15 + 7) / 8 = 2.
  const std::size_t pixelBytes = (at(kTgaPixelBitsOffset) + kBitsPerByte - 1) / kBitsPerByte;
  const std::size_t mapEntryBytes = (at(kTgaColourMapEntryBitsOffset) + kBitsPerByte - 1) / kBitsPerByte;
  // A colour map lies between the id field and the pixels, so its size moves the pixel start: 256
  // entries of 24 bits take 768 bytes.
  const std::size_t mapBytes =
      at(kTgaColourMapTypeOffset) != 0 ? ReadLittleEndian(bytes, kTgaColourMapLengthOffset, 2) * mapEntryBytes : 0;
  std::size_t offset = kTgaHeaderBytes + at(kTgaIdLengthOffset) + mapBytes;
  const std::size_t pixels = static_cast<std::size_t>(ReadLittleEndian(bytes, kTgaWidthOffset, 2)) *
                             ReadLittleEndian(bytes, kTgaHeightOffset, 2);
  // An offset past the end must be refused before the subtraction below, which is unsigned and
  // would wrap to a huge remainder.
  if (pixelBytes == 0 || offset > bytes.size()) {
    return false;
  }
  if ((at(kTgaImageTypeOffset) & kTgaRunLengthTypeFlag) == 0) {
    return bytes.size() - offset >= pixels * pixelBytes;
  }
  // Walks the packets without decoding them. Packet byte 0x83 is a run of 4 pixels with one stored
  // value; 0x03 is followed by 4 stored values.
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
    // The last packet may carry the count past the announced pixels; that simply ends the loop.
    decoded += count;
  }
  return true;
}

// The kind of picture, judged by the extension for TGA and by the signature otherwise; kUnknown
// when the header is too short or claims a size past kMaxImageSide.
ImageKind ClassifyImage(const std::filesystem::path& file, const std::string& bytes) {
  // The extension alone decides here: a PNG named .tga is judged as a TGA and never tried by its
  // signature.
  if (HasTgaExtension(file)) {
    // The header length must be tested first, since the side reads and HoldsEveryTgaPixel index
    // into those 18 bytes unchecked.
    if (bytes.size() < kTgaHeaderBytes || !IsSideAllowed(ReadLittleEndian(bytes, kTgaWidthOffset, 2)) ||
        !IsSideAllowed(ReadLittleEndian(bytes, kTgaHeightOffset, 2)) || !HoldsEveryTgaPixel(bytes)) {
      return ImageKind::kUnknown;
    }
    return ImageKind::kTga;
  }
  if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) {
    if (bytes.size() < kPngHeightOffset + 4 || !IsSideAllowed(ReadBigEndian32(bytes, kPngWidthOffset)) ||
        !IsSideAllowed(ReadBigEndian32(bytes, kPngHeightOffset))) {
      return ImageKind::kUnknown;
    }
    return ImageKind::kPng;
  }
  if (StartsWith(bytes, kBmpSignature, sizeof kBmpSignature)) {
    // Requires 26 bytes for either header form, which also covers the core form, whose sides end
    // at byte 22.
    if (bytes.size() < kBmpHeightOffset + 4) {
      return ImageKind::kUnknown;
    }
    const bool coreHeader = ReadLittleEndian(bytes, kBmpInfoSizeOffset, 4) == kBmpCoreHeaderBytes;
    const auto width = coreHeader ? static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpWidthOffset, 2))
                                  : static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpWidthOffset, 4));
    const auto height = coreHeader ? static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpCoreHeightOffset, 2))
                                   : static_cast<std::int32_t>(ReadLittleEndian(bytes, kBmpHeightOffset, 4));
    // The height is widened before it is negated, because -2147483648 has no positive counterpart
    // in 32 bits.
    if (!IsSideAllowed(width) || !IsSideAllowed(height < 0 ? -static_cast<std::int64_t>(height) : height)) {
      return ImageKind::kUnknown;
    }
    return ImageKind::kBmp;
  }
  return ImageKind::kUnknown;
}

SDL_Surface* DecodeSurface(ImageKind kind, SDL_RWops* source) {
  switch (kind) {
    case ImageKind::kPng:
      return IMG_LoadPNG_RW(source);
    case ImageKind::kBmp:
      return IMG_LoadBMP_RW(source);
    case ImageKind::kTga:
      return IMG_LoadTGA_RW(source);
    case ImageKind::kUnknown:
      break;
  }
  return nullptr;
}

}  // namespace

bool DecodeImageFile(const std::filesystem::path& file, DecodedImage& image) {
  std::string bytes;
  if (!ReadWholeFile(file, kMaxImageFileBytes, bytes)) {
    return false;
  }
  const ImageKind kind = ClassifyImage(file, bytes);
  if (kind == ImageKind::kUnknown) {
    return false;
  }
  // SDL reads straight from this buffer without copying it, so bytes must stay alive and unchanged
  // until the source is closed.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) {
    return false;
  }
  SDL_Surface* decoded = DecodeSurface(kind, source);
  // Closed before the null test, so the source is released whether or not decoding succeeded.
  SDL_RWclose(source);
  if (decoded == nullptr) {
    return false;
  }
  // RGBA32 names the byte order R, G, B, A in memory on both little- and big-endian machines.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (converted == nullptr) {
    return false;
  }
  bool decodedWell = false;
  // The sides are tested again on the real surface, since the size computed below relies on them
  // and not on the header.
  if (IsSideAllowed(converted->w) && IsSideAllowed(converted->h) && SDL_LockSurface(converted) == 0) {
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * kBytesPerPixel;
    DecodedImage result;
    result.width = converted->w;
    result.height = converted->h;
    result.rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int row = 0; row < converted->h; ++row) {
      // Copied by rows because the surface's pitch may include padding, while the result has none.
      std::memcpy(result.rgba.data() + rowBytes * row, pixels + static_cast<std::size_t>(converted->pitch) * row,
                  rowBytes);
    }
    SDL_UnlockSurface(converted);
    // Nothing is written to the caller's image before this point, so every earlier failure leaves
    // it as it was.
    image = std::move(result);
    decodedWell = true;
  }
  SDL_FreeSurface(converted);
  return decodedWell;
}

void ApplyColourKey(DecodedImage& image, int red, int green, int blue) {
  for (std::size_t at = 0; at + kBytesPerPixel <= image.rgba.size(); at += kBytesPerPixel) {
    std::uint8_t* pixel = image.rgba.data() + at;
    // Alpha takes no part in the match. The channels compare as int, so a key value outside 0..255
    // matches no pixel.
    if (pixel[0] == red && pixel[1] == green && pixel[2] == blue) {
      std::fill(pixel, pixel + kBytesPerPixel, std::uint8_t{0});
    }
  }
}
