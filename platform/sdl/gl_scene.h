// The 3D scene: every shown object and particle emitter from camera 0 into the view rectangle.
#pragma once

bool InitSceneRenderer();
void ShutdownSceneRenderer();
// Renders into the bound composition target: clears depth over the whole target (colour only when
// the backdrop clear is on, inside the view rectangle), then draws opaque objects, blended and
// ghost objects far to near, and the particles. Meshes whose bounding sphere lies outside the
// view are left out; a blended object writes depth only where its pixels are opaque.
void RenderScene();
