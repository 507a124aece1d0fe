// The picture gallery of the title menu and its picture viewer.
#pragma once

#include <cstdint>

constexpr int kGalleryPictureCount = 5;
constexpr int kGalleryExitEntry = 5;  // entries 0..4 are pictures 1..5

// Gallery and viewer state, 0 at program start.
extern unsigned int GalleryFrame;  // frames since EnterGallery; the viewer does not advance it
extern int GallerySelection;       // 0..5: 0..4 pictures 1..5, 5 the exit button
extern std::uint8_t PictureLarge;  // the viewer shows the large variant
extern int PictureX;               // screen position of the viewed picture's top-left corner
extern int PictureY;
extern int PictureWidth;  // size of the viewed picture in pixels
extern int PictureHeight;
// Puts all of them back to their program-start value.
void ResetGalleryState();

// Sets the gallery up.
void EnterGallery();
// Removes the gallery's sprites and images and starts the title music again.
void LeaveGallery();
// One gallery frame (title sub-state 2), without the frame call.
void RunGallery();
// Opens the selected picture in its small variant.
void OpenPicture();
// Loads and places the selected picture in its current variant.
void ShowPicture();
// Removes the picture and shows the gallery again.
void ClosePicture();
// One viewer frame (title sub-state 3), without the frame call.
void RunPictureViewer();
// Scales the entry's sprite (entry 0..5) to 110 % or back to 100 %.
void HighlightGalleryItem(int entry);
void UnhighlightGalleryItem(int entry);
