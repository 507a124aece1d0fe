// The budget of the pixel bytes of every picture held at once.
#include "platform/core/picture_budget.h"

#include <unordered_set>

// Sums the pixel bytes of held images and of distinct model textures, then returns what the fixed
// budget leaves. Textures from objects and from the load in progress go through one shared set, so
// a texture found in both counts once.
std::uint64_t PictureBytesLeft(const EngineState& engine, ReplacedNumbers replaced,
                               std::span<const std::shared_ptr<const ModelTexture>> taken) {
  std::uint64_t held = 0;
  for (std::size_t number = 0; number < engine.images.size(); ++number) {
    const std::optional<ImageRecord>& record = engine.images[number];
    if (record && static_cast<int>(number) != replaced.image)
      held += record->pixels->rgba.size();
  }
  std::unordered_set<const ModelTexture*> counted;
  const auto count = [&](const std::shared_ptr<const ModelTexture>& texture) {
    if (texture != nullptr && counted.insert(texture.get()).second)
      held += texture->pixels.rgba.size();
  };
  for (std::size_t number = 0; number < engine.objects.size(); ++number) {
    const std::optional<ObjectRecord>& record = engine.objects[number];
    if (record && static_cast<int>(number) != replaced.object) {
      for (const std::shared_ptr<const ModelTexture>& texture : record->textures)
        count(texture);
    }
  }
  for (const std::shared_ptr<const ModelTexture>& texture : taken)
    count(texture);
  // The subtraction is unsigned, so a total past the budget must give 0 here instead of wrapping
  // to a huge allowance.
  return held >= kPictureBudgetBytes ? 0 : kPictureBudgetBytes - held;
}
