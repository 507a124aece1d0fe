// The title scene's state, which the title menu and the gallery and viewer it leads to share.
#pragma once

#include <cstdint>

constexpr int kTitleSubStateMenu = 0;
constexpr int kTitleSubStateOpening = 1;
constexpr int kTitleSubStateGallery = 2;
constexpr int kTitleSubStateViewer = 3;

// Title state, 0 at program start.
extern int TitleSubState;       // 0 menu, 1 opening, 2 gallery, 3 picture viewer
extern int TitleCursor;         // selected menu item 0..3; never reset
extern uint8_t TitleKeyHeld;    // a step was taken and the direction not released since
extern uint8_t OpeningPending;  // the next start shows the opening first; nothing sets it
// Puts all four back to their program-start value.
void ResetTitleState();
