// The results after the ending. Only the frame call is here; the ending-results concern
// completes the rest.
#include "game/ending_results.h"

#include "platform/engine.h"

void RunBonusScene()
{
    ShowFrame();
}

void RunAllClearTally(int /*skip*/)
{
}
