// The opening and ending picture stories.
#pragma once

#include <cstdint>

// Story state, shared by both stories and set afresh on each entry.
extern unsigned int StoryFrame;  // frames into the story; a fire press jumps it to a keyframe
constexpr int kNoStoryKeyframe = -1;
extern int StoryKeyIndex;    // last keyframe shown; kNoStoryKeyframe before the first
extern int StoryFrameImage;  // 0..2: frame picture shown (image 71 + index)
extern int StoryIconAngle;   // 0..359 degrees of the spinning icon
// Fire was down at the story's previous frame; 0 at program start, set to the fire state on
// entering the story.
extern std::uint8_t OpeningKeyHeld;
extern std::uint8_t EndingKeyHeld;
// Puts every story global back to its program-start value.
void ResetStoriesState();

constexpr unsigned int kStoryFramesPerPage = 1000;  // keyframe k is reached at 1000 x (k + 1)
constexpr int kOpeningLastKeyframe = 14;
constexpr int kEndingLastKeyframe = 12;

// Sets the opening up; the title menu calls it when it starts a game with the opening pending.
// Its end loads the resources of play and the models of the stages up to StageIndex.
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
