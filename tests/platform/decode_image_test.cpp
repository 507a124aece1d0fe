// Picture decoding (PNG, BMP, TGA incl. run-length TGA), the colour key, and bad picture files.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/decoders/image_file.h"

namespace fs = std::filesystem;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

const fs::path kFixtures = KESTROVAN_FIXTURES;

// The 3 by 2 pattern of the picture fixtures, rows from the top.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba kMagenta{255, 0, 255, 255}, kWhite{255, 255, 255, 255}, kDark{10, 20, 30, 255};
constexpr Rgba kClear{0, 0, 0, 0};

Rgba PixelAt(const DecodedImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

std::vector<Rgba> AllPixels(const DecodedImage& image) {
  std::vector<Rgba> pixels;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      pixels.push_back(PixelAt(image, x, y));
    }
  }
  return pixels;
}

struct PictureCase {
  const char* file;
  std::vector<Rgba> pixels;  // 3 by 2, rows from the top
};

TEST(DecodeImageTest, EveryFormatGivesThePatternTopRowFirst) {
  const PictureCase cases[] = {
      {"images/pattern.png", {kRed, kGreen, kBlue, kMagenta, kWhite, kDark}},
      {"images/pattern.bmp", {kRed, kGreen, kBlue, kMagenta, kWhite, kDark}},       // rows stored bottom-up
      {"images/pattern_core.bmp", {kRed, kGreen, kBlue, kMagenta, kWhite, kDark}},  // 16-bit sides header
      {"images/pattern.tga", {kRed, kGreen, kBlue, kMagenta, kWhite, kDark}},       // bottom-left origin
      {"images/pattern_top_down.TGA",                                               // 32-bit, upper-case name
       {{255, 0, 0, 128}, kGreen, kBlue, kMagenta, kWhite, {10, 20, 30, 0}}},
      {"images/pattern_rle.tga", {kRed, kRed, kRed, kMagenta, kWhite, kDark}},         // run and raw packets
      {"images/mapped.tga", {kRed, kGreen, kBlue, kGreen, kRed, kBlue}},               // colour-mapped
      {"images/bad_comment_crc.png", {kRed, kGreen, kBlue, kMagenta, kWhite, kDark}},  // libpng warns only
      {"images/text_chunks.png", {kRed, kGreen, kBlue, kMagenta, kWhite, kDark}},      // 20 MB of text skipped
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.file);
    DecodedImage image;
    ASSERT_TRUE(DecodeImageFile(kFixtures / c.file, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(AllPixels(image), c.pixels);
  }
}

TEST(DecodeImageTest, PaletteTransparencyBecomesAlpha) {
  DecodedImage image;
  ASSERT_TRUE(DecodeImageFile(kFixtures / "images/palette.png", image));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(AllPixels(image), (std::vector<Rgba>{{255, 0, 0, 0}, kGreen}));
}

TEST(DecodeImageTest, ColourKeyClearsMatchingPixelsOnly) {
  DecodedImage image;
  ASSERT_TRUE(DecodeImageFile(kFixtures / "images/keyed.bmp", image));
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 4);
  ApplyColourKey(image, 255, 0, 255);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(PixelAt(image, x, y), inner ? kWhite : kClear) << x << "," << y;
    }
  }
}

TEST(DecodeImageTest, ColourKeyMatchesWhateverTheAlpha) {
  DecodedImage image;
  ASSERT_TRUE(DecodeImageFile(kFixtures / "images/pattern_top_down.TGA", image));
  ApplyColourKey(image, 10, 20, 30);  // the last pixel, already alpha 0
  ApplyColourKey(image, 255, 0, 0);   // the first pixel, alpha 128
  ApplyColourKey(image, 300, 0, 0);   // out of range: matches nothing
  EXPECT_EQ(AllPixels(image), (std::vector<Rgba>{kClear, kGreen, kBlue, kMagenta, kWhite, kClear}));
}

TEST(DecodeImageTest, BadFilesFailAndLeaveTheImageUntouched) {
  const char* const files[] = {
      "bad/truncated.png", "bad/corrupt.png",   "bad/empty.png",           "bad/not_a_picture.png",
      "bad/truncated.bmp", "bad/truncated.tga", "bad/truncated_rle.tga",   "bad/header_only.tga",
      "bad/huge.tga",      "bad/zero_size.tga", "images/no_such_file.png", "images",  // missing, and a folder
      "models/walker.x",                                                              // not a picture
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    DecodedImage image{7, 9, {1, 2, 3}};
    EXPECT_FALSE(DecodeImageFile(kFixtures / file, image));
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 9);
    EXPECT_EQ(image.rgba, (std::vector<std::uint8_t>{1, 2, 3}));
  }
}

struct PrefixCase {
  const char* file;
  std::size_t trailingBytesNotNeeded;  // a prefix missing no more than these may still decode
};

TEST(DecodeImageTest, EveryCutShortFileFails) {
  constexpr std::size_t kPngEndChunkBytes = 12;
  const PrefixCase cases[] = {
      {"images/pattern.png", kPngEndChunkBytes}, {"images/pattern.bmp", 0},     {"images/pattern.tga", 0},
      {"images/pattern_top_down.TGA", 0},        {"images/pattern_rle.tga", 0}, {"images/mapped_256.tga", 0},
  };
  for (const PrefixCase& c : cases) {
    const fs::path source = kFixtures / c.file;
    std::ifstream stream(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const fs::path cut =
        fs::temp_directory_path() / ("kestrovan-cut-" + std::to_string(::getpid()) + source.extension().string());
    for (std::size_t length = 0; length + c.trailingBytesNotNeeded < bytes.size(); ++length) {
      SCOPED_TRACE(std::string(c.file) + " cut to " + std::to_string(length));
      std::ofstream(cut, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(length));
      DecodedImage image;
      EXPECT_FALSE(DecodeImageFile(cut, image));
    }
    fs::remove(cut);
  }
}

TEST(DecodeImageTest, TgaIsChosenByExtensionOnly) {
  // A TGA body under another extension has no signature to be recognised by.
  const fs::path copy = fs::temp_directory_path() / ("kestrovan-tga-as-png-" + std::to_string(::getpid()) + ".png");
  fs::copy_file(kFixtures / "images/pattern.tga", copy, fs::copy_options::overwrite_existing);
  DecodedImage image;
  EXPECT_FALSE(DecodeImageFile(copy, image));
  fs::remove(copy);
}

std::string FixtureBytes(const char* file) {
  std::ifstream stream(kFixtures / file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// 16 by 16 indices into a map of 256 colours: pixel i holds index 255 - i, entry n is
// (n, 255 - n, 7n mod 256). The map's length takes both bytes of its header field.
TEST(DecodeImageTest, AFullColourMapGivesItsColoursAndACutOneIsRefused) {
  const std::string bytes = FixtureBytes("images/mapped_256.tga");
  DecodedImage image;
  ASSERT_EQ(DecodeImageBytes("m.tga", bytes, image), MediaFault::kNone);
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 16);
  const std::vector<Rgba> pixels = AllPixels(image);
  for (int i = 0; i < 256; ++i) {
    const int entry = 255 - i;
    EXPECT_EQ(pixels[static_cast<std::size_t>(i)],
              (Rgba{static_cast<std::uint8_t>(entry), static_cast<std::uint8_t>(255 - entry),
                    static_cast<std::uint8_t>(7 * entry % 256), 255}))
        << "pixel " << i;
  }
  DecodedImage untouched{7, 9, {1}};
  EXPECT_EQ(DecodeImageBytes("m.tga", bytes.substr(0, bytes.size() - 1), untouched), MediaFault::kTruncated);
  EXPECT_EQ(untouched.width, 7);
}

struct RefusalCase {
  const char* file;
  MediaFault fault;
};

// Each is refused by the header, chunk or pixel-count checks, before the decoder allocates a pixel.
TEST(DecodeImageTest, HostilePicturesAreRefusedBeforeDecoding) {
  const RefusalCase cases[] = {
      {"bad/cut_in_text.png", MediaFault::kTruncated},     // a comment chunk runs past the end
      {"bad/header_only.png", MediaFault::kBadStructure},  // 109 bytes claiming 4096 by 3906, no pixel data
      {"bad/explosion.png", MediaFault::kTooManyPixels},   // 16 KB inflating to 4096 by 4096
      {"bad/truncated.png", MediaFault::kTruncated},
      {"bad/huge_side.bmp", MediaFault::kTooManyPixels},  // 5000 pixels wide
      {"bad/truncated.bmp", MediaFault::kTruncated},
      {"bad/huge_area.tga", MediaFault::kTooManyPixels},  // 4096 by 4000
      {"bad/huge.tga", MediaFault::kTooManyPixels},
      {"bad/zero_size.tga", MediaFault::kBadStructure},
      {"bad/not_a_picture.png", MediaFault::kBadStructure},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = FixtureBytes(c.file);
    ASSERT_FALSE(bytes.empty());
    DecodedImage image{7, 9, {1}};
    EXPECT_EQ(DecodeImageBytes(c.file, bytes, image), c.fault);
    EXPECT_EQ(image.width, 7);
  }
}

// Pictures decode only from their own bytes and only as what they say, and the decoders write
// nothing to the terminal (libpng's warnings and errors included).
TEST(DecodeImageTest, PicturesDecodeOnlyAsWhatTheySay) {
  const std::string bmp = FixtureBytes("images/pattern.bmp");
  constexpr std::size_t kCompressionOffset = 30;
  struct Case {
    std::string what;
    std::string name;
    std::string bytes;
    MediaFault fault;
  };
  std::vector<Case> cases = {
      {"colour-map index past the map", "bad/index_past_map.tga", FixtureBytes("bad/index_past_map.tga"),
       MediaFault::kBadStructure},
      {"palette index past a short palette", "bad/short_palette.png", FixtureBytes("bad/short_palette.png"),
       MediaFault::kBadStructure},
      {"IDAT CRC error", "bad/corrupt.png", FixtureBytes("bad/corrupt.png"), MediaFault::kBadStructure},
  };
  for (std::size_t length = 26; length <= 33; ++length) {  // the bit count and compression cut off
    cases.push_back(
        {"BMP of " + std::to_string(length) + " bytes", "p.bmp", bmp.substr(0, length), MediaFault::kTruncated});
  }
  for (const std::uint8_t compression : {4, 5, 6, 99}) {  // JPEG, PNG, alpha bit fields, unknown
    std::string coded = bmp;
    coded[kCompressionOffset] = static_cast<char>(compression);
    cases.push_back({"BMP compression " + std::to_string(compression), "p.bmp", coded, MediaFault::kBadStructure});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage image{7, 9, {1}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(DecodeImageBytes(c.name, c.bytes, image), c.fault);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(image.width, 7);
  }
  DecodedImage image;
  testing::internal::CaptureStderr();
  EXPECT_EQ(DecodeImageBytes("w.png", FixtureBytes("images/bad_comment_crc.png"), image), MediaFault::kNone);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libpng's warning reaches no terminal";
}

// The pixel bytes a decode may take are checked against its allowance before and after decoding.
TEST(DecodeImageTest, APictureOverItsPixelAllowanceIsRefused) {
  const std::string bytes = FixtureBytes("images/pattern.png");
  const std::uint64_t pixelBytes = PicturePixelBytes(3, 2);
  DecodedImage image;
  EXPECT_EQ(DecodeImageBytes("p.png", bytes, image, pixelBytes - 1), MediaFault::kOverPictureBudget);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(DecodeImageBytes("p.png", bytes, image, pixelBytes), MediaFault::kNone);
  EXPECT_EQ(image.rgba.size(), pixelBytes);
}

// A PNG whose data could not inflate to its announced pixels, and the side and area limits.
TEST(DecodeImageTest, PngHeaderLimits) {
  auto chunk = [](std::string_view type, std::string body) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
    bytes.append(type).append(body).append(4, '\0');  // the CRC is checked by the decoder only
    return bytes;
  };
  auto header = [&](std::uint32_t width, std::uint32_t height) {
    std::string body;
    for (std::uint32_t value : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8)
        body.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    body.append({8, 2, 0, 0, 0});
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", body);
  };
  const std::string data = chunk("IDAT", std::string(100, '\0'));
  const std::string end = chunk("IEND", "");
  struct {
    std::uint32_t width, height;
    MediaFault fault;
  } const cases[] = {
      {4097, 1, MediaFault::kTooManyPixels},    {1, 4097, MediaFault::kTooManyPixels},
      {4096, 3907, MediaFault::kTooManyPixels},  // past 16 million pixels
      {4096, 3906, MediaFault::kTruncated},      // 100 data bytes cannot inflate to 48 MB
      {200, 100, MediaFault::kBadStructure},     // inside every limit: the decoder itself refuses the data
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
    DecodedImage image;
    EXPECT_EQ(DecodeImageBytes("p.png", header(c.width, c.height) + data + end, image), c.fault);
  }
  DecodedImage image;
  EXPECT_EQ(DecodeImageBytes("p.png", header(2, 2) + data, image), MediaFault::kTruncated);  // no IEND
}

}  // namespace
