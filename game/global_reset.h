// The reset of every game global to its program-start value.
#pragma once

// Puts every global of the game (tables, counters, scores, scene and tally state) back to the
// value it has at program start, through each owner's program-lifetime reset. Engine state is
// not touched.
void ResetGameGlobals();
