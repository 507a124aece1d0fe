// Scales in percent as the engine's scale operations take them (objects, sprites, stretches).
#pragma once

inline constexpr int kNaturalSizePercent = 100;  // percent, 100 = natural size
