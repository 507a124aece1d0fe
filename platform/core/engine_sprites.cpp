// Sprite operations: persistent pictures drawn over the 3D view at every frame call.
#include <algorithm>

#include "platform/core/engine_errors.h"
#include "platform/engine.h"

namespace {
SpriteRecord* Sprite(int sprite) {
  return FindRecord(Engine().sprites, sprite);
}

// The picture a sprite shows, or null while it is blank.
const DecodedImage* PictureOf(const SpriteRecord& sprite) {
  const ImageRecord* image = PeekRecord(Engine().images, sprite.image);
  return image != nullptr ? image->pixels.get() : nullptr;
}

// Leaves an error code without rejecting the number: 0 or 1024 is out of range, while 5 with no
// image loaded is empty.
void NoteBlankImage(int image) {
  if (PeekRecord(Engine().images, image) != nullptr)
    return;
  bool inRange = image >= 1 && image <= kImageCapacity;
  LeaveEngineError(inRange ? kErrorNumberEmpty : kErrorNumberOutOfRange);
}
}  // namespace

void PlaceSprite(int sprite, int x, int y, int image) {
  EngineState& engine = Engine();
  std::optional<SpriteRecord>* slot = SlotForNumber(engine.sprites, sprite);
  if (slot == nullptr)
    return;
  // Only a new sprite gets default settings and a creation serial. Placing an existing one again
  // keeps its alpha, scale, angle and draw order, and also its serial, so its rank among sprites
  // of equal draw order does not change.
  if (!*slot) {
    SpriteRecord created;
    created.creation = engine.nextSerial++;
    *slot = created;
  }
  (*slot)->x = x;
  (*slot)->y = y;
  (*slot)->image = image;
  (*slot)->shown = true;
  // Runs after the fields are set, so a sprite given a blank image number is still placed and
  // shown.
  NoteBlankImage(image);
}

void RemoveSprite(int sprite) {
  if (Sprite(sprite) == nullptr)
    return;
  // Placing this number again later builds a default record with a newer serial.
  Engine().sprites[static_cast<std::size_t>(sprite)].reset();
}

bool SpriteExists(int sprite) {
  return PeekRecord(Engine().sprites, sprite) != nullptr;
}

void ShowSpriteNumber(int sprite) {
  if (SpriteRecord* s = Sprite(sprite))
    s->shown = true;
}

void HideSpriteNumber(int sprite) {
  if (SpriteRecord* s = Sprite(sprite))
    s->shown = false;
}

void SetSpriteImageNumber(int sprite, int image) {
  if (SpriteRecord* s = Sprite(sprite)) {
    s->image = image;
    NoteBlankImage(image);
  }
}

// Gives the stored number even while it holds no image; 0 means there is no such sprite.
int GetSpriteImageNumber(int sprite) {
  const SpriteRecord* s = Sprite(sprite);
  return s != nullptr ? s->image : 0;
}

int GetSpriteY(int sprite) {
  const SpriteRecord* s = Sprite(sprite);
  return s != nullptr ? s->y : 0;
}

// The picture is looked up at each call and its own width returned, ignoring scale: a 64-pixel
// picture at 200 percent still gives 64. A missing sprite and a blank one both give 0.
int GetSpriteWidth(int sprite) {
  const SpriteRecord* s = Sprite(sprite);
  if (s == nullptr)
    return 0;
  const DecodedImage* picture = PictureOf(*s);
  return picture != nullptr ? picture->width : 0;
}

int GetSpriteHeight(int sprite) {
  const SpriteRecord* s = Sprite(sprite);
  if (s == nullptr)
    return 0;
  const DecodedImage* picture = PictureOf(*s);
  return picture != nullptr ? picture->height : 0;
}

// Out-of-range values are pulled to the nearest end: 300 becomes 255 and -5 becomes 0.
void SetSpriteAlphaValue(int sprite, int alpha) {
  if (SpriteRecord* s = Sprite(sprite))
    s->alpha = std::clamp(alpha, 0, kOpaqueAlpha);
}

void SetSpriteDrawOrder(int sprite, int order) {
  if (SpriteRecord* s = Sprite(sprite))
    s->drawOrder = order;
}

void SetSpriteHandle(int sprite, int handleX, int handleY) {
  if (SpriteRecord* s = Sprite(sprite)) {
    s->handleX = handleX;
    s->handleY = handleY;
  }
}

void SetSpriteAngle(int sprite, float degrees) {
  if (SpriteRecord* s = Sprite(sprite))
    s->angle = degrees;
}

// Replaces both scales rather than multiplying them, so 50 set twice is still 50 percent.
void ScaleSpriteUniform(int sprite, float percent) {
  if (SpriteRecord* s = Sprite(sprite)) {
    s->scaleX = percent;
    s->scaleY = percent;
  }
}

void StretchSpriteXY(int sprite, int xPercent, int yPercent) {
  if (SpriteRecord* s = Sprite(sprite)) {
    s->scaleX = static_cast<float>(xPercent);
    s->scaleY = static_cast<float>(yPercent);
  }
}

void SetSpriteModes(int sprite, int backgroundMode, int transparency) {
  if (SpriteRecord* s = Sprite(sprite)) {
    s->backgroundMode = backgroundMode;
    s->transparency = transparency;
  }
}

// Replaces the whole colour word, its alpha byte included, and leaves the separate alpha field
// alone.
void SetSpriteTint(int sprite, std::uint32_t colour) {
  if (SpriteRecord* s = Sprite(sprite))
    s->tint = colour;
}
