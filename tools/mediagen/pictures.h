// The pictures and textures of the game: every PNG, BMP and TGA file it loads as an image.
#pragma once

#include <string_view>

#include "tools/mediagen/canvas.h"
#include "tools/mediagen/media_folder.h"
#include "tools/mediagen/text_painter.h"

// Encodes by the extension of the game path (".png", ".bmp", ".tga", any case) and writes it.
void SavePicture(MediaFolder& folder, std::string_view gamePath, const Canvas& canvas);

// Motifs shared by several pictures.
void DrawMelonPan(Canvas& canvas, float cx, float cy, float radius);
void DrawPokiru(Canvas& canvas, float cx, float cy, float height, bool sad);

void WriteScreenPictures(MediaFolder& folder, TextPainter& text);   // splash, covers, loading, title, eyecatches
void WriteHudPictures(MediaFolder& folder, TextPainter& text);      // panel, digits, lamps, icons, results captions
void WriteStageTextures(MediaFolder& folder, TextPainter& text);    // ground, banners, explosions, bullets, beams
void WriteStoryPictures(MediaFolder& folder, TextPainter& text);    // picture-story frames, pages and lines
void WriteGalleryPictures(MediaFolder& folder, TextPainter& text);  // gallery and viewer pictures
