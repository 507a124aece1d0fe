// The title scene's state.
#include "game/scenes/title_state.h"

int TitleSubState = 0;
int TitleCursor = 0;
uint8_t TitleKeyHeld = 0;
uint8_t OpeningPending = 0;

void ResetTitleState() {
  TitleSubState = 0;
  TitleCursor = 0;
  TitleKeyHeld = 0;
  OpeningPending = 0;
}
