// What the headless back end records of each frame call.
#include "platform/headless/frame_record.h"

#include <algorithm>

// Linear scans over one recorded frame that answer what it drew, printed or played; the list
// queries return copies, independent of the record.
std::vector<SpriteDrawn> FrameRecord::VisibleSprites() const {
  std::vector<SpriteDrawn> visible;
  for (const SpriteDrawn& s : sprites) {
    if (s.shown && s.alpha > 0)
      visible.push_back(s);
  }
  return visible;
}

// Matches on number alone, so a hidden sprite is returned too. The pointer leads into this record
// and dies with it.
const SpriteDrawn* FrameRecord::Sprite(int number) const {
  for (const SpriteDrawn& s : sprites) {
    if (s.number == number)
      return &s;
  }
  return nullptr;
}

std::vector<DrawCommand> FrameRecord::PastesOf(int image) const {
  std::vector<DrawCommand> pastes;
  for (const DrawCommand& d : draws) {
    if (d.kind == DrawKind::kPaste && d.image == image)
      pastes.push_back(d);
  }
  return pastes;
}

// The whole string of a single text command must match; text printed in two calls is not joined.
bool FrameRecord::Printed(const std::string& text) const {
  return std::any_of(draws.begin(), draws.end(),
                     [&text](const DrawCommand& d) { return d.kind == DrawKind::kText && d.text == text; });
}

bool FrameRecord::HasAudio(AudioEventKind kind, int number) const {
  return std::any_of(audio.begin(), audio.end(),
                     [kind, number](const AudioEvent& e) { return e.kind == kind && e.number == number; });
}
