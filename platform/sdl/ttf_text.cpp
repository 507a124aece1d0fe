// Printed text with SDL2_ttf: the installed Japanese Gothic font, white, at the point size asked.
#include "platform/sdl/ttf_text.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL_ttf.h>

namespace {
// Where the setup script's font package and common fallbacks put their files.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/opentype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
constexpr int kLargestPointSize = 512;
constexpr std::size_t kCachedTexts = 64;
constexpr SDL_Color kInk = {255, 255, 255, 255};

// A font that opens but draws no ink for this text (a cut or damaged glyph table) is not used.
constexpr const char* kInkProbeText = "0";

std::vector<std::string> chosenFontFiles;                // in place of kFontFiles when not empty
std::set<std::string> failedFontFiles;                   // named once each, then passed over
std::map<int, TTF_Font*> fonts;                          // by point size
std::map<std::pair<int, std::string>, GlTexture> texts;  // by point size and text

std::vector<std::string> FontFiles() {
  if (!chosenFontFiles.empty())
    return chosenFontFiles;
  return {std::begin(kFontFiles), std::end(kFontFiles)};
}

bool IsRegularFile(const std::string& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// The text in ink on transparent, as 8-bit RGBA rows; null when SDL_ttf or SDL fails. The caller frees it.
SDL_Surface* RenderedRgba(TTF_Font* font, const char* text) {
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, kInk);
  if (rendered == nullptr)
    return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  return rgba;
}

bool DrawsInk(TTF_Font* font) {
  SDL_Surface* rgba = RenderedRgba(font, kInkProbeText);
  if (rgba == nullptr)
    return false;
  bool ink = false;
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h && !ink; ++y) {
    for (int x = 0; x < rgba->w && !ink; ++x)
      ink = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch) +
                   static_cast<std::size_t>(x) * 4 + 3] != 0;
  }
  SDL_FreeSurface(rgba);
  return ink;
}

// The font of file at pointSize; null, with the file named once as damaged, when it cannot be
// opened or draws no ink.
TTF_Font* OpenUsableFont(const std::string& file, int pointSize) {
  TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
  std::string why;
  if (font == nullptr) {
    why = TTF_GetError();
  } else if (!DrawsInk(font)) {
    TTF_CloseFont(font);
    font = nullptr;
    why = "it draws no text";
  }
  if (font == nullptr) {
    failedFontFiles.insert(file);
    std::fprintf(stderr, "font file \"%s\": damaged (%s), not used\n", file.c_str(), why.c_str());
  }
  return font;
}

// The first installed font that opens and draws at pointSize; null when none does.
TTF_Font* FontOfSize(int pointSize) {
  auto found = fonts.find(pointSize);
  if (found != fonts.end())
    return found->second;
  TTF_Font* font = nullptr;
  if (TTF_WasInit() != 0 || TTF_Init() == 0) {
    for (const std::string& file : FontFiles()) {
      if (failedFontFiles.count(file) == 0 && IsRegularFile(file))
        font = OpenUsableFont(file, pointSize);
      if (font != nullptr)
        break;
    }
  }
  fonts.emplace(pointSize, font);
  return font;
}

void CloseFonts() {
  for (auto& [size, font] : fonts) {
    if (font != nullptr)
      TTF_CloseFont(font);
  }
  fonts.clear();
  failedFontFiles.clear();
}

void ClearTexts() {
  for (auto& [key, texture] : texts)
    glDeleteTextures(1, &texture.name);
  texts.clear();
}
}  // namespace

std::string FontFilePath() {
  for (const std::string& file : FontFiles()) {
    if (IsRegularFile(file))
      return file;
  }
  return {};
}

void UseFontFiles(std::vector<std::string> files) {
  ClearTexts();
  CloseFonts();
  chosenFontFiles = std::move(files);
}

const GlTexture* TextTexture(const std::string& text, int pointSize) {
  if (text.empty() || pointSize <= 0 || pointSize > kLargestPointSize)
    return nullptr;
  auto key = std::make_pair(pointSize, text);
  auto found = texts.find(key);
  if (found != texts.end())
    return &found->second;
  TTF_Font* font = FontOfSize(pointSize);
  if (font == nullptr)
    return nullptr;
  SDL_Surface* rgba = RenderedRgba(font, text.c_str());
  if (rgba == nullptr)
    return nullptr;
  if (texts.size() >= kCachedTexts)
    ClearTexts();
  GlTexture texture;
  texture.width = rgba->w;
  texture.height = rgba->h;
  glGenTextures(1, &texture.name);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  SDL_FreeSurface(rgba);
  return &texts.emplace(key, texture).first->second;
}

void ShutdownText() {
  ClearTexts();
  CloseFonts();
  if (TTF_WasInit() != 0)
    TTF_Quit();
}
