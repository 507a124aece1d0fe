// The title scene: its entry with the fade from white, and the four-item menu.
#pragma once

#include <cstdint>

constexpr int kTitleSubStateMenu = 0;
constexpr int kTitleSubStateOpening = 1;
constexpr int kTitleSubStateGallery = 2;
constexpr int kTitleSubStateViewer = 3;

constexpr int kTitleItemStart = 0;
constexpr int kTitleItemCount = 4;
constexpr int kTitleItemQuit = 3;

// Title state, 0 at program start.
extern int TitleSubState;         // 0 menu, 1 opening, 2 gallery, 3 picture viewer
extern int TitleCursor;           // selected menu item 0..3; never reset
extern uint8_t TitleKeyHeld;      // a step was taken and the direction not released since
extern uint8_t OpeningPending;    // the next start shows the opening first; nothing sets it

// Entry of the title scene: fade in from white, wait for fire to be released, title music.
void EnterTitle();

// One frame of the title scene, frame call included; non-zero means quit.
uint8_t RunTitleScene();

// One frame of the menu (no frame call); 1 when the quit item was chosen, else 0.
uint8_t RunTitleMenu();
