// The order sprites are drawn in: by draw order, then by creation.
#include "platform/core/sprite_order.h"

#include <algorithm>

// Collects the occupied sprite numbers from 1 up, then sorts them by the records they point to.
std::vector<int> SpritesInDrawOrder(const EngineState& state) {
  std::vector<int> numbers;
  for (int n = 1; n < static_cast<int>(state.sprites.size()); ++n) {
    if (state.sprites[static_cast<std::size_t>(n)])
      numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end(), [&state](int a, int b) {
    const SpriteRecord& sa = *state.sprites[static_cast<std::size_t>(a)];
    const SpriteRecord& sb = *state.sprites[static_cast<std::size_t>(b)];
    if (sa.drawOrder != sb.drawOrder)
      return sa.drawOrder < sb.drawOrder;
    // std::sort may reorder equal elements, so ties need this second key to come out in creation
    // order.
    return sa.creation < sb.creation;
  });
  return numbers;
}
