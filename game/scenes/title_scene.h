// The title scene: its entry with the fade from white, and the four-item menu.
#pragma once

#include <cstdint>

#include "game/scenes/title_state.h"

constexpr int kTitleItemStart = 0;
constexpr int kTitleItemCount = 4;
constexpr int kTitleItemQuit = 3;

// Enter action of the title scene: every entity ended, then EnterTitle.
void EnterTitleScene();
// Leave action: the title picture removed, and every entity ended when the stage comes next.
void LeaveTitleScene(int next);

// Entry of the title scene: fade in from white, wait for fire to be released, title music.
void EnterTitle();

// One frame of the title scene, frame call included; non-zero means quit.
uint8_t RunTitleScene();

// One frame of the menu (no frame call); 1 when the quit item was chosen, else 0.
uint8_t RunTitleMenu();
