// The picture gallery. Empty here; the gallery concern completes it.
#include "game/picture_gallery.h"

void EnterGallery() {}
void LeaveGallery() {}
void RunGallery() {}
void OpenPicture() {}
void ShowPicture() {}
void ClosePicture() {}
void RunPictureViewer() {}
void HighlightGalleryItem(int /*entry*/) {}
void UnhighlightGalleryItem(int /*entry*/) {}
