// The entity update. Empty here; the entity-update concern completes it.
#include "game/entity_update.h"

void UpdateEntities()
{
}
