// The GLSL sources of the scene programs.
#pragma once

// Scene programs are compiled per combination of the features a draw needs (defines LIT,
// LIGHT_COUNT, SKINNED, ALPHA_RANGE, DISCARD_TRANSPARENT, FACETED, TRIMMED), so that a software
// rasteriser runs only the code in use: a texture without a fully transparent texel is drawn
// without `discard`, a lit mesh whose triangles each have one normal takes each light's facing
// (normal . to-light, which varies linearly across a plane) from its vertices, and a flat is
// drawn over the part of its rectangle that can show a pixel only.
extern const char* const kSceneVertexSource;
extern const char* const kSceneFragmentSource;
