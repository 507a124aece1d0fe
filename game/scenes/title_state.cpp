// The title scene's state.
#include "game/scenes/title_state.h"

// Stores the title state; zero means the menu, its first item, no key held.
int TitleSubState;
int TitleCursor;
uint8_t TitleKeyHeld;
uint8_t OpeningPending;

void ResetTitleState() {
  TitleSubState = 0;
  TitleCursor = 0;
  TitleKeyHeld = 0;
  OpeningPending = 0;
}
