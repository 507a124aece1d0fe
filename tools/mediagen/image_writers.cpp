// Encodes a canvas as PNG, BMP (24-bit) or TGA (32-bit) file bytes.
#include "tools/mediagen/image_writers.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// Turns a Canvas into the bytes of an image file, returned as a string. PNG and BMP share one
// path: the canvas is copied into an SDL surface, and an SDL saver writes that surface through a
// custom stream whose callbacks grow a string. TGA needs no library, since its header and pixels
// are appended by hand. The string and its stream state live in the encoder's own frame, so they
// outlast the SDL stream, which the saver closes. SDL failures surface as exceptions.
constexpr int kTgaHeaderBytes = 18;
constexpr int kTgaTrueColour = 2;
constexpr int kTgaBitsPerPixel = 32;
constexpr int kTgaAlphaBits = 8;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The canvas as an SDL surface: RGBA32 with alpha, RGB24 without.
Surface ToSurface(const Canvas& canvas, bool alpha) {
  // Both formats are defined by byte order in memory, R then G then B, so the byte-by-byte copy
  // below holds on little and big endian machines alike.
  const Uint32 format = alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, canvas.Width(), canvas.Height(), alpha ? 32 : 24, format));
  if (!surface) {
    throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
  }
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < canvas.Height(); ++y) {
    // Each row starts from pitch, not from where the last row ended, because SDL may pad rows:
    // five RGB pixels take 15 bytes, but the row can occupy 16.
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour c = canvas.At(x, y);
      *row++ = c.r;
      *row++ = c.g;
      *row++ = c.b;
      if (alpha) {
        *row++ = c.a;
      }
    }
  }
  return surface;
}

// A seekable SDL write stream over a string (the BMP saver goes back to fill in its header).
struct StringStream {
  std::string& out;
  std::size_t position = 0;
};

// Works only on streams made by StringWriter, which stores the StringStream pointer in data1.
StringStream& StreamOf(SDL_RWops* ops) {
  return *static_cast<StringStream*>(ops->hidden.unknown.data1);
}

// The returned stream borrows the StringStream; its close callback frees only the SDL_RWops, so
// the string survives for the caller.
SDL_RWops* StringWriter(StringStream& stream) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    throw std::runtime_error("cannot make a write stream");
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &stream;
  rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(StreamOf(ops).out.size()); };
  rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
    StringStream& s = StreamOf(ops);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                : static_cast<Sint64>(s.out.size());
    // A seek before the start fails and leaves the position as it was. A seek past the end is
    // accepted, and the next write fills the gap with zeros.
    if (base + offset < 0) {
      return -1;
    }
    s.position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(s.position);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    StringStream& s = StreamOf(ops);
    const std::size_t bytes = size * count;
    // Grows only when the write passes the end: 4 bytes at position 2 of a 10-byte string
    // overwrite bytes 2 to 5 and keep the length.
    if (s.out.size() < s.position + bytes) {
      s.out.resize(s.position + bytes, '\0');
    }
    s.out.replace(s.position, bytes, static_cast<const char*>(data), bytes);
    s.position += bytes;
    // SDL expects the number of objects written here, not the number of bytes.
    return count;
  };
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  return rw;
}

}  // namespace

std::string EncodePng(const Canvas& canvas) {
  const Surface surface = ToSurface(canvas, canvas.HasTransparency());
  std::string out;
  StringStream stream{out};
  // The final 1 makes the saver close the stream itself, so nothing here frees it.
  if (IMG_SavePNG_RW(surface.get(), StringWriter(stream), 1) != 0) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + IMG_GetError());
  }
  return out;
}

std::string EncodeBmp(const Canvas& canvas) {
  // A 24-bit surface without alpha is written as a 24-bit bottom-up BMP.
  const Surface surface = ToSurface(canvas, false);
  std::string out;
  StringStream stream{out};
  if (SDL_SaveBMP_RW(surface.get(), StringWriter(stream), 1) != 0) {
    throw std::runtime_error(std::string("BMP encoding failed: ") + SDL_GetError());
  }
  return out;
}

std::string EncodeTga(const Canvas& canvas) {
  // Fields left at zero mean no image ID, no colour map and an origin of (0, 0), so pixels start
  // right after the header.
  std::string out(kTgaHeaderBytes, '\0');
  out[2] = static_cast<char>(kTgaTrueColour);
  // Sizes are 16-bit, low byte first: a width of 800 (0x0320) is stored as 0x20, 0x03.
  out[12] = static_cast<char>(canvas.Width() & 0xFF);
  out[13] = static_cast<char>(canvas.Width() >> 8);
  out[14] = static_cast<char>(canvas.Height() & 0xFF);
  out[15] = static_cast<char>(canvas.Height() >> 8);
  out[16] = static_cast<char>(kTgaBitsPerPixel);
  out[17] = static_cast<char>(kTgaAlphaBits);  // origin bottom-left
  // Rows go out last first to match the bottom-left origin in byte 17, and TGA stores each pixel
  // as B, G, R, A.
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
