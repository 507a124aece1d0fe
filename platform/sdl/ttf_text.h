// Printed text with SDL2_ttf: the installed Japanese Gothic font, white, at the point size asked.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/gl_textures.h"

// The text as a texture (white ink on transparent), cached; null for empty text or without a font.
// Fonts are tried in order: one that cannot be opened or draws no ink is named once on standard
// error as damaged and passed over for the next.
const GlTexture* TextTexture(const std::string& text, int pointSize);
// The first font file found on this machine; empty when none.
std::string FontFilePath();
// Tests: the font files tried, in order, in place of the installed ones (empty: the installed
// ones again). Fonts open and texts made are dropped, and failed fonts forgotten.
void UseFontFiles(std::vector<std::string> files);
void ShutdownText();
