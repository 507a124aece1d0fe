// The clear scene. Only the frame call is here; the clear-scene concern completes the rest.
#include "game/clear_scene.h"

#include "platform/engine.h"

unsigned TallyFrame = 0;
std::uint8_t TallyDone = 0;
std::uint8_t AllClearDone = 0;
std::uint8_t AllClearStarted = 0;

void RunClearScene()
{
    ShowFrame();
}

void RunResultTally(int /*skip*/)
{
}

void SetDigitSprites(int /*firstSprite*/, int /*count*/, int /*value*/)
{
}

void CenterDigitRow(int /*firstSprite*/, int /*count*/)
{
}
