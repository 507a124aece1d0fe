// The picture stories. Only the frame call is here; the picture-story concern completes the rest.
#include "game/picture_stories.h"

#include "platform/engine.h"

void EnterOpening()
{
}

void RunOpening()
{
}

void LeaveOpening()
{
}

void EnterEnding()
{
}

void RunEndingScene()
{
    RunEnding();
    ShowFrame();
}

void RunEnding()
{
}

void LeaveEnding()
{
}
