// How many threads Mesa's software rasteriser (llvmpipe) draws with.
#pragma once

// Sets LP_NUM_THREADS to the core count capped at 8 unless the environment already sets it; more
// threads only add CPU at 800 by 600. Only llvmpipe reads it, and only when its screen is made, so
// this runs before the window's GL context is created.
void ChooseSoftwareRenderThreads();
