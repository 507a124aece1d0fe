// Decodes PNG files into RGBA8 pixels and encodes them back, with libpng, its warnings and errors
// kept off the terminal.
#include "platform/core/decoders/png_pixels.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBytesPerPixel = 4;
constexpr png_byte kOpaque = 0xFF;
constexpr int kMaxPaletteEntries = 256;
// Every chunk but IHDR, PLTE, tRNS, IDAT and IEND is read through for its CRC and otherwise
// skipped: text, colour profiles, suggested palettes and the like cost no inflating. libpng's value 1 for the
// chunk cache keeps no text, suggested palette or unknown chunk (0 would keep any number), and no
// chunk but IDAT may take more than kMaxChunkBytes of memory, read or inflated (the largest one
// decoding needs, PLTE, holds 768 bytes): a larger one is dropped with a warning.
constexpr int kAllChunksButThoseDecodingNeeds = -1;
constexpr png_uint_32 kKeepNoChunk = 1;
constexpr png_alloc_size_t kMaxChunkBytes = 64 * 1024;

// The bytes libpng reads, and how far it has read.
struct PngSource {
  const std::string* bytes = nullptr;
  std::size_t at = 0;
};

// What one decode fills in. It lives outside the function that calls setjmp, so a libpng error
// (a longjmp back there) leaves every container in a known state.
struct PngWork {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool indexed = false;  // samples hold one palette index per pixel, else RGBA8
  std::vector<png_byte> samples;
  std::vector<png_bytep> rows;
  int paletteEntries = 0;
  std::array<png_color, kMaxPaletteEntries> palette{};
  std::array<png_byte, kMaxPaletteEntries> paletteAlpha{};
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->bytes->size() - source->at < count) {
    png_error(png, "read past the end");
  }
  std::memcpy(into, source->bytes->data() + source->at, count);
  source->at += count;
}

// libpng's errors end the decode or encode; its warnings are dropped.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Reads the whole picture into work: palette pictures as indices, every other kind as RGBA8.
// False when libpng reports an error.
bool ReadPng(png_structp png, png_infop info, PngWork& work) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_read_info(png, info);
  work.width = png_get_image_width(png, info);
  work.height = png_get_image_height(png, info);
  const png_byte colourType = png_get_color_type(png, info);
  work.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  if (work.indexed) {
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) == 0 || entries <= 0 || entries > kMaxPaletteEntries) {
      return false;
    }
    work.paletteEntries = entries;
    std::copy(palette, palette + entries, work.palette.begin());
    work.paletteAlpha.fill(kOpaque);
    png_bytep alpha = nullptr;
    int alphaEntries = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaEntries, nullptr) != 0 && alpha != nullptr) {
      std::copy(alpha, alpha + std::min(alphaEntries, kMaxPaletteEntries), work.paletteAlpha.begin());
    }
    png_set_packing(png);
  } else {
    png_set_strip_16(png);
    png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
      png_set_tRNS_to_alpha(png);
    }
    png_set_gray_to_rgb(png);
    png_set_filler(png, kOpaque, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes != work.width * (work.indexed ? 1 : kBytesPerPixel)) {
    return false;
  }
  work.samples.resize(rowBytes * work.height);
  work.rows.resize(work.height);
  for (png_uint_32 row = 0; row < work.height; ++row) {
    work.rows[row] = work.samples.data() + rowBytes * row;
  }
  png_read_image(png, work.rows.data());
  png_read_end(png, nullptr);
  return true;
}

// The RGBA8 pixels of a palette picture; false when an index is past the palette's end.
bool ExpandPalette(const PngWork& work, std::vector<std::uint8_t>& rgba) {
  rgba.resize(work.samples.size() * kBytesPerPixel);
  std::uint8_t* out = rgba.data();
  for (const png_byte index : work.samples) {
    if (index >= work.paletteEntries) {
      return false;
    }
    const png_color& colour = work.palette[index];
    *out++ = colour.red;
    *out++ = colour.green;
    *out++ = colour.blue;
    *out++ = work.paletteAlpha[index];
  }
  return true;
}

constexpr int kBitsPerSample = 8;
constexpr std::size_t kEncodingSlackBytes = 64 * 1024;  // signature, chunks and deflate blocks, generously

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// Writes the rows as an 8-bit RGBA PNG; false when libpng reports an error. It holds no object
// of its own, so a libpng error (a longjmp back here) leaves nothing half made.
bool WritePng(png_structp png, png_infop info, png_bytepp rows, png_uint_32 width, png_uint_32 height) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_set_IHDR(png, info, width, height, kBitsPerSample, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

MediaFault DecodePngPixels(const std::string& bytes, DecodedImage& image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) {
    return MediaFault::kUnreadable;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return MediaFault::kUnreadable;
  }
  PngSource source{&bytes, 0};
  png_set_read_fn(png, &source, ReadFromMemory);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllChunksButThoseDecodingNeeds);
  png_set_chunk_cache_max(png, kKeepNoChunk);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  PngWork work;
  const bool read = ReadPng(png, info, work);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) {
    return MediaFault::kBadStructure;
  }
  DecodedImage result;
  result.width = static_cast<int>(work.width);
  result.height = static_cast<int>(work.height);
  if (!work.indexed) {
    result.rgba = std::move(work.samples);
  } else if (!ExpandPalette(work, result.rgba)) {
    return MediaFault::kBadStructure;
  }
  image = std::move(result);
  return MediaFault::kNone;
}

bool EncodePngPixels(const std::vector<std::uint8_t>& rgba, int width, int height, std::string& bytes) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::size_t row = 0; row < rows.size(); ++row) {
    rows[row] = const_cast<png_bytep>(rgba.data() + rowBytes * row);
  }
  std::string encoded;
  encoded.reserve(rgba.size() + kEncodingSlackBytes);  // appending then never allocates inside libpng
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &encoded, AppendToString, FlushNothing);
    written = WritePng(png, info, rows.data(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
  }
  png_destroy_write_struct(&png, &info);
  if (written) {
    bytes = std::move(encoded);
  }
  return written;
}
