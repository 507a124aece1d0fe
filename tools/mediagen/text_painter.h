// Draws UTF-8 text (Japanese included) onto a canvas with a TrueType font.
#pragma once

#include <map>
#include <string>

#include "tools/mediagen/canvas.h"

struct _TTF_Font;

enum class TextAlign { kLeft, kCentre };

struct TextStyle {
  int size = 24;  // pixel height of the font
  Colour fill{255, 255, 255, 255};
  Colour outline{0, 0, 0, 255};
  int outlineWidth = 0;  // pixels; 0 for none
  TextAlign align = TextAlign::kLeft;
};

class TextPainter {
 public:
  explicit TextPainter(std::string fontFile);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws with the top-left (kLeft) or top-centre (kCentre) of the text at (x, y).
  // Throws when the font cannot be opened.
  void Draw(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style);
  int Width(const std::string& text, int size);
  // The style with its size lowered, where needed, until the text with its outline on both sides
  // is no wider than `width` pixels (never below a legible minimum).
  TextStyle FittedTo(const std::string& text, TextStyle style, int width);

 private:
  _TTF_Font* Font(int size);
  std::string fontFile_;
  std::map<int, _TTF_Font*> fonts_;
};
