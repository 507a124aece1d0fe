// The range of PC set-1 scan codes the engine keeps key states for (the named keys are in
// platform/engine.h).
#pragma once

inline constexpr int kScanCodeCount = 256;  // codes are 0 .. 255
