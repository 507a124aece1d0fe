// Fuzz harness: the picture decoder, as a file named for its signature (PNG, BMP) and as a TGA.
#include <cstddef>
#include <cstdint>

#include "platform/core/decoders/image_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void Decode(const char* name, const std::uint8_t* data, std::size_t size) {
  DecodedImage image;
  if (DecodeImageFile(WriteFuzzInput(name, data, size), image)) {
    FuzzCheck(image.width > 0 && image.height > 0);
    FuzzCheck(image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    ApplyColourKey(image, 0, 0, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Decode("picture.png", data, size);
  Decode("picture.tga", data, size);
  return 0;
}
