// The clear scene: CLEAR banner, the results tally, the eyecatch picture.
#pragma once

// Clear-scene state, 0 at program start.
extern int ClearFireHeld;  // fire was held at the last clear-scene frame
extern int EyecatchIndex;  // 0..4: the next eyecatch picture; kept across games
// Puts both back to their program-start value.
void ResetClearSceneState();

// Enter action of the clear scene: the seconds left and the CLEAR banner set up, the tally
// cleared, the stage's play ended (EndStagePlay), the results music started.
void EnterClearScene();

// One frame of the clear scene, frame call included; ends by switching to the title.
void RunClearScene();
