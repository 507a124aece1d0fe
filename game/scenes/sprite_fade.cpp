// Sprite fades: the alpha loop shared by the splash, the title, the clear scene and the stories.
#include "game/scenes/sprite_fade.h"

#include "platform/engine.h"

void FadeSprites(std::initializer_list<int> sprites, int from, int to, int step) {
  const int direction = from <= to ? 1 : -1;
  for (int alpha = from; direction * (to - alpha) >= 0; alpha += direction * step) {
    for (const int sprite : sprites) {
      SetSpriteAlphaValue(sprite, alpha);
    }
    ShowFrame();
  }
}

void FadeSprite(int sprite, int from, int to, int step) {
  FadeSprites({sprite}, from, to, step);
}
