// The condition lamp. Empty here; the condition-lamp concern completes it.
#include "game/condition_lamp.h"

int RedStartTime = 0;
int PreviousCondition = 0;

void UpdateCondition()
{
}
