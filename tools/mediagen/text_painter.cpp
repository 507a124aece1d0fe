// Draws UTF-8 text (Japanese included) onto a canvas with a TrueType font through SDL_ttf.
#include "tools/mediagen/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace {

// Turns text into a surface of glyphs and blends it pixel by pixel onto the canvas. Draw takes the
// font from a cache filled on demand, renders the text once in white and stamps that surface
// repeatedly for the outline, then once for the fill. FittedTo measures through the same cache.
constexpr float kMaxAlpha = 255.0f;

void Paint(Canvas& canvas, SDL_Surface* glyphs, int x, int y, Colour colour) {
  SDL_LockSurface(glyphs);
  for (int row = 0; row < glyphs->h; ++row) {
    // The pitch counts bytes, so the row offset is applied before the cast to 32-bit pixels. Draw
    // converts its surface to a 32-bit format to make this read valid.
    const auto* pixels =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + row * glyphs->pitch);
    for (int column = 0; column < glyphs->w; ++column) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(pixels[column], glyphs->format, &r, &g, &b, &a);
      canvas.Blend(x + column, y + row, colour, static_cast<float>(a) / kMaxAlpha);
    }
  }
  SDL_UnlockSurface(glyphs);
}

}  // namespace

TextPainter::TextPainter(std::string fontFile) : fontFile_(std::move(fontFile)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    throw std::runtime_error(std::string("font library: ") + TTF_GetError());
  }
}

TextPainter::~TextPainter() {
  for (auto& [size, font] : fonts_) {
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

_TTF_Font* TextPainter::Font(int size) {
  auto found = fonts_.find(size);
  if (found != fonts_.end()) {
    return found->second;
  }
  // Each size is opened once and stays open until the destructor closes it, so callers must not
  // close the returned font.
  TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), size);
  if (font == nullptr) {
    throw std::runtime_error("cannot open font " + fontFile_ + ": " + TTF_GetError());
  }
  TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  fonts_.emplace(size, font);
  return font;
}

int TextPainter::Width(const std::string& text, int size) {
  int w = 0, h = 0;
  TTF_SizeUTF8(Font(size), text.c_str(), &w, &h);
  return w;
}

TextStyle TextPainter::FittedTo(const std::string& text, TextStyle style, int width) {
  constexpr int kSmallestSize = 8;
  // With a width of 100 and an outline of 2, the text itself may take 96 pixels. At size 8 the
  // loop stops even if the text is still too wide.
  while (style.size > kSmallestSize && Width(text, style.size) + 2 * style.outlineWidth > width) {
    --style.size;
  }
  return style;
}

void TextPainter::Draw(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style) {
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font(style.size), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) {
    throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
  }
  SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (glyphs == nullptr) {
    throw std::runtime_error(std::string("cannot convert text: ") + SDL_GetError());
  }
  const int left = style.align == TextAlign::kCentre ? x - glyphs->w / 2 : x;
  const int w = style.outlineWidth;
  for (int dy = -w; dy <= w && w > 0; ++dy) {
    for (int dx = -w; dx <= w; ++dx) {
      // Keeps the offsets inside a circle, which rounds the outline's corners: a width of 2 stamps
      // 13 of the 25 offsets.
      if (dx * dx + dy * dy <= w * w) {
        Paint(canvas, glyphs, left + dx, y + dy, style.outline);
      }
    }
  }
  Paint(canvas, glyphs, left, y, style.fill);
  SDL_FreeSurface(glyphs);
}
