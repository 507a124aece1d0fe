// The picture gallery of the title menu and its picture viewer.
#pragma once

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
