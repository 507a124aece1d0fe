// Printed text with SDL2_ttf: the installed Japanese Gothic font, white, at the point size asked.
#pragma once

#include <string>

#include "platform/sdl/gl_textures.h"

// The text as a texture (white ink on transparent), cached; null for empty text or without a font.
const GlTexture* TextTexture(const std::string& text, int pointSize);
// The font file found on this machine; empty when none.
std::string FontFilePath();
void ShutdownText();
