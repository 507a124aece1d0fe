// The clear scene: CLEAR banner, the results tally, the eyecatch picture.
#pragma once

// Clear-scene state, 0 at program start.
extern int ClearFireHeld;  // fire was held at the last clear-scene frame
extern int EyecatchIndex;  // 0..4: the next eyecatch picture; kept across games

// One frame of the clear scene, frame call included; ends by switching to the title.
void RunClearScene();
