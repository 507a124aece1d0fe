// Printed text with SDL2_ttf: the installed Japanese Gothic font, white, at the point size asked.
#include "platform/sdl/ttf_text.h"

#include <filesystem>
#include <map>
#include <utility>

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

std::map<int, TTF_Font*> fonts;                          // by point size
std::map<std::pair<int, std::string>, GlTexture> texts;  // by point size and text

TTF_Font* FontOfSize(int pointSize) {
  auto found = fonts.find(pointSize);
  if (found != fonts.end())
    return found->second;
  TTF_Font* font = nullptr;
  std::string file = FontFilePath();
  if (!file.empty() && (TTF_WasInit() != 0 || TTF_Init() == 0))
    font = TTF_OpenFont(file.c_str(), pointSize);
  fonts.emplace(pointSize, font);
  return font;
}

void ClearTexts() {
  for (auto& [key, texture] : texts)
    glDeleteTextures(1, &texture.name);
  texts.clear();
}
}  // namespace

std::string FontFilePath() {
  for (const char* file : kFontFiles) {
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
      return file;
  }
  return {};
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
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), kInk);
  if (rendered == nullptr)
    return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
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
  for (auto& [size, font] : fonts) {
    if (font != nullptr)
      TTF_CloseFont(font);
  }
  fonts.clear();
  if (TTF_WasInit() != 0)
    TTF_Quit();
}
