// The renderer's life in the window's GL context, and the frame call's composition.
#pragma once

// Loads GL resources (target, samplers, programs) in the current context; false when any fails.
bool InitGlRenderer();
void ShutdownGlRenderer();
