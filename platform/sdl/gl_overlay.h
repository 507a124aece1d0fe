// The 2D layer of a frame: pastes, printed text and the drawing surface in call order, then the sprites.
#pragma once

bool InitOverlayRenderer();
void ShutdownOverlayRenderer();
// Draws the frame's draw commands into the bound composition target, in call order.
void DrawFrameCommands();
// Draws every shown sprite over them: by draw order, then by creation.
void DrawSprites();
