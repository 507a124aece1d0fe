// Saving pictures by extension, and the motifs several pictures share (melon-pan, the hero).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/mediagen/image_writers.h"
#include "tools/mediagen/pictures.h"

// Picks an image encoder by the file extension and hands the bytes to the media folder, and draws
// two motifs that other pictures reuse. The motifs are plain ellipses and lines whose sizes all
// follow from one radius or height, so they scale as a whole. They paint straight onto the
// caller's canvas, later shapes covering earlier ones, so the order of the calls is part of the
// drawing.
void SavePicture(MediaFolder& folder, std::string_view gamePath, const Canvas& canvas) {
  const std::size_t dot = gamePath.rfind('.');
  // A path without a dot gives an empty extension, which ends in the exception below.
  std::string extension(dot == std::string_view::npos ? std::string_view{} : gamePath.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") {
    folder.Write(gamePath, EncodePng(canvas));
  } else if (extension == ".bmp") {
    folder.Write(gamePath, EncodeBmp(canvas));
  } else if (extension == ".tga") {
    folder.Write(gamePath, EncodeTga(canvas));
  } else {
    throw std::runtime_error("no picture format for " + std::string(gamePath));
  }
}

void DrawMelonPan(Canvas& canvas, float cx, float cy, float radius) {
  const Colour crust{214, 160, 64, 255};
  const Colour top{246, 206, 104, 255};
  const Colour groove{170, 112, 40, 255};
  // The crust goes first and the smaller, slightly higher top over it, leaving a rim that is
  // thickest at the bottom.
  canvas.FillEllipse(cx, cy + radius * 0.08f, radius, radius * 0.92f, crust);
  canvas.FillEllipse(cx, cy - radius * 0.04f, radius * 0.9f, radius * 0.8f, top);
  // Grooves stay at least one pixel thick, as on a pan of radius 10, where 7% would be 0.7.
  const float thickness = std::max(1.0f, radius * 0.07f);
  for (int i = -2; i <= 2; ++i) {
    const float offset = static_cast<float>(i) * radius * 0.32f;
    // Grooves shorten towards the sides like chords of a circle: about 0.77 of the radius in the
    // middle and 0.44 at i = 2. The max keeps the root valid if the spacing is widened.
    const float half = std::sqrt(std::max(0.0f, radius * radius * 0.6f - offset * offset));
    canvas.Line(cx + offset - half * 0.7f, cy - half * 0.7f, cx + offset + half * 0.7f, cy + half * 0.7f, thickness,
                groove);
    canvas.Line(cx + offset + half * 0.7f, cy - half * 0.7f, cx + offset - half * 0.7f, cy + half * 0.7f, thickness,
                groove);
  }
}

void DrawPokiru(Canvas& canvas, float cx, float cy, float height, bool sad) {
  // The ears reach 6 units above cy and the feet 5 below, so height 130 makes u 13 and covers
  // about 143 pixels. The sword reaches further right than anything on the left.
  const float u = height / 10.0f;  // the hero is ten units tall
  const Colour body{255, 140, 40, 255};
  const Colour face{255, 240, 220, 255};
  const Colour dark{40, 30, 30, 255};
  const Colour blade{200, 210, 225, 255};
  const Colour edge{60, 70, 90, 255};
  canvas.FillEllipse(cx - 1.8f * u, cy - 4.4f * u, 0.9f * u, 1.6f * u, body);  // ears
  canvas.FillEllipse(cx + 1.8f * u, cy - 4.4f * u, 0.9f * u, 1.6f * u, body);
  canvas.FillEllipse(cx - 1.1f * u, cy + 4.2f * u, 0.9f * u, 0.8f * u, dark);  // feet
  canvas.FillEllipse(cx + 1.1f * u, cy + 4.2f * u, 0.9f * u, 0.8f * u, dark);
  canvas.FillEllipse(cx, cy + 1.6f * u, 2.4f * u, 2.6f * u, body);  // body
  // Drawn after the ears and the body so that it hides where they join; the face must follow it.
  canvas.FillEllipse(cx, cy - 1.8f * u, 2.8f * u, 2.4f * u, body);  // head
  canvas.FillEllipse(cx, cy - 1.4f * u, 2.1f * u, 1.7f * u, face);
  if (sad) {
    canvas.Line(cx - 1.3f * u, cy - 2.0f * u, cx - 0.5f * u, cy - 1.6f * u, 0.3f * u, dark);
    canvas.Line(cx + 1.3f * u, cy - 2.0f * u, cx + 0.5f * u, cy - 1.6f * u, 0.3f * u, dark);
    canvas.FillEllipse(cx, cy - 0.5f * u, 0.5f * u, 0.3f * u, dark);
  } else {
    canvas.FillEllipse(cx - 0.8f * u, cy - 1.7f * u, 0.3f * u, 0.5f * u, dark);
    canvas.FillEllipse(cx + 0.8f * u, cy - 1.7f * u, 0.3f * u, 0.5f * u, dark);
    canvas.FillEllipse(cx, cy - 0.7f * u, 0.6f * u, 0.35f * u, {200, 60, 60, 255});
  }
  // The same line twice, wide then narrow, leaves the edge colour as an outline around the blade.
  canvas.Line(cx + 2.4f * u, cy + 1.2f * u, cx + 4.4f * u, cy - 3.2f * u, 0.9f * u, edge);  // sword
  canvas.Line(cx + 2.4f * u, cy + 1.2f * u, cx + 4.4f * u, cy - 3.2f * u, 0.5f * u, blade);
  canvas.Line(cx + 1.9f * u, cy + 1.0f * u, cx + 2.9f * u, cy + 1.6f * u, 0.5f * u, dark);
}
