// The game-over scene. Only the frame call is here; the game-over concern completes the rest.
#include "game/game_over_scene.h"

#include "platform/engine.h"

int GameOverFrame = 0;

void RunGameOverScene()
{
    ShowFrame();
}
