// needs: platform_core
// DecodeImageBytes on a 16 by 16 PNG, plain and behind 100 or 999 compressed comments of about
// 7.7 KB each (each would inflate to 7.9 MB): the comments should cost their reading, not their
// inflating. The pictures are written by libpng once, before the timing.
#include <benchmark/benchmark.h>

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/decoders/image_file.h"

namespace {

constexpr int kSide = 16;
constexpr std::size_t kCommentBytes = 7'900'000;
constexpr std::size_t kChunkLengthBytes = 4;  // in front of a chunk's type

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A 16 by 16 RGB gradient, with one compressed comment of kCommentBytes when asked.
std::string WritePng(bool withComment) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> pixels(kSide * kSide * 3);
  for (std::size_t at = 0; at < pixels.size(); ++at) {
    pixels[at] = static_cast<png_byte>(at);
  }
  std::vector<png_bytep> rows(kSide);
  for (int row = 0; row < kSide; ++row) {
    rows[row] = pixels.data() + row * kSide * 3;
  }
  std::string comment(kCommentBytes, 'x');
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_zTXt;
  text.key = const_cast<char*>("Comment");
  text.text = comment.data();
  text.text_length = comment.size();
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &bytes, AppendToString, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (withComment) {
      png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// The plain picture with `count` copies of the comment chunk in front of its image data.
std::string WithComments(int count) {
  const std::string plain = WritePng(false);
  const std::string commented = WritePng(true);
  const std::size_t commentAt = commented.find("zTXt") - kChunkLengthBytes;
  const std::size_t commentEnd = commented.find("IDAT") - kChunkLengthBytes;
  const std::string chunk = commented.substr(commentAt, commentEnd - commentAt);
  const std::size_t dataAt = plain.find("IDAT") - kChunkLengthBytes;
  std::string bytes = plain.substr(0, dataAt);
  for (int i = 0; i < count; ++i) {
    bytes += chunk;
  }
  return bytes + plain.substr(dataAt);
}

void BM_DecodePng(benchmark::State& state) {
  const int comments = static_cast<int>(state.range(0));
  const std::string bytes = comments == 0 ? WritePng(false) : WithComments(comments);
  for (auto _ : state) {
    DecodedImage image;
    if (DecodeImageBytes("p.png", bytes, image) != MediaFault::kNone) {
      state.SkipWithError("the picture did not decode");
      break;
    }
    benchmark::DoNotOptimize(image.rgba.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodePng)->Arg(0)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
