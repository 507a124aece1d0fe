// The opening and ending picture stories.
#pragma once

// Sets the opening up; the title menu calls it when it starts a game with the opening pending.
void EnterOpening();
// One frame of the opening, without the frame call (the title scene adds it).
void RunOpening();
// Removes the opening's sprites and images.
void LeaveOpening();

// Enter action of the ending scene.
void EnterEnding();
// One frame of the ending scene: RunEnding, then the frame call.
void RunEndingScene();
// The ending's frame.
void RunEnding();
// Restores the 3D view and removes the ending's sprites and images.
void LeaveEnding();
