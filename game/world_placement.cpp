// World placement. Empty here; the world-placement concern completes it.
#include "game/world_placement.h"

void PlaceWorldAroundPlayer()
{
}

void PlaceEntityObject(int /*slot*/)
{
}
