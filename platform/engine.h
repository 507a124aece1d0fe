// Every engine operation the game calls: plain free functions grouped by area, one contract each,
// with the named values their arguments take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// General rules.
// - Resources (images, sprites, 3D objects, sounds, music tracks, lights, particle emitters) are
//   addressed by numbers the game chooses, from 1 up to the kind's capacity (platform/core/engine_state.h).
//   A call on a number that is out of range or holds nothing does nothing and leaves a code in
//   the error word; a getter on it gives 0. Existence queries never set the error word.
// - A missing or unreadable media file leaves its number as it was (free when it was free) and
//   sets the error word. Nothing is ever reported to the game.
// - Units: angles in degrees; scales and object opacity in percent (100 = natural size, opaque);
//   sprite alpha 0..255; colour channels 0..255; 2D positions in pixels from the top-left of the
//   800 by 600 screen; 3D positions in world units; times in ms.
// - Text arguments are UTF-8; returned text stays valid until the next call of the same operation.
// - Media paths are relative to the working folder, written with '\' as separators.

// The screen the game draws on: 800 by 600 pixels, 32 bits per pixel.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kScreenDepth = 32;

// The scale, in percent, that the scale and stretch operations (objects, sprites) take for natural size.
inline constexpr int kNaturalSizePercent = 100;

// ---- Core, frame, clock, window, display -------------------------------------------------------

// The engine's core block (opaque); never null.
void* GetEngineCoreBlock();
// Clears the core block and sets its defaults.
void LinkEngineModules();
// Engine errors are written to *errorWord from now on (null: only kept inside the engine).
void SetEngineErrorRecord(int* errorWord);
// Opens the window (width by height, caption) and starts every engine module; mode and
// moduleInstance are accepted and ignored.
void StartEngine(int mode, int width, int height, int depth, void* moduleInstance, const char* caption);
inline constexpr int kStartWindowed = 1;  // the mode the game passes
// The screen changes only at ShowFrame.
void SelectManualRefresh();
// The engine's own waits may refresh the screen too (the loading screen still calls ShowFrame).
void SelectAutoRefresh();
// The frame call waits out 900 / rate whole ms after the previous one; rate <= 0: no waiting.
void SetFrameRateLimit(int rate);
// The colour buffer is never cleared between frames; only the depth buffer is.
void DisableBackdropClear();
// Making or loading objects never moves the camera.
void DisableAutoFraming();
// The frame call: waits out the frame period, then draws the sprites over this frame's 2D
// drawing, presents, renders the 3D scene for the next frame, steps every object's animation and
// every emitter once, and starts an empty frame (pastes, text and surface writes end).
void ShowFrame();
// Waits ms milliseconds processing window messages, drawing nothing; ms <= 0 returns at once.
void WaitMilliseconds(int ms);
// The millisecond clock: unsigned, wraps at 2^32.
std::uint32_t MillisecondClock();
// Frames per second, re-measured about once a second; 0 until the first second has been measured.
int GetMeasuredFrameRate();
// 1 while the window is open; 0 once it has been closed (for good).
int IsWindowOpen();
// True when the screenshot KESTROVAN_SCREENSHOT asked for could not be written (named on standard
// error); false when it was, when none was asked for, and on the headless back end.
bool ScreenshotFailed();
// True when the display offers width by height pixels at depth bits per pixel.
bool IsDisplayModeAvailable(int width, int height, int depth);
// The display and the 3D device use that mode; a mode that is not available changes nothing (error word).
void ChangeDisplayMode(int width, int height, int depth);
// The window's drawing area becomes width by height pixels; sizes <= 0 change nothing (error word).
void SetWindowClientSize(int width, int height);
// Window decoration: border, caption bar and icon, each 0 (off) or not 0 (on).
void SetWindowFrameStyle(int border, int caption, int icon);
// The window's title (UTF-8); null counts as "".
void SetWindowCaption(const char* caption);
// Full screen at the current display mode.
void SwitchToFullScreen();
// The mouse pointer is hidden over the window.
void HideMousePointer();
// Bits per pixel of the drawing surface: 32.
int GetDisplayDepth();

// ---- Input: keyboard and game controller ----------------------------------------------------
// Every getter reads the device afresh on each call: 1 while held, 0 otherwise.

int EscapeKeyDown();
int SpaceBarDown();
int UpArrowDown();
int DownArrowDown();
int LeftArrowDown();
int RightArrowDown();
// 1 while the key with that PC set-1 scan code is held (extended keys + 128); unknown codes give 0.
int KeyDownByScanCode(int scanCode);
// Scan codes of the keys the game and the named getters read.
inline constexpr int kScanEscape = 1;
inline constexpr int kScanSpace = 57;
inline constexpr int kScanF1 = 59;
inline constexpr int kScanF5 = 63;
inline constexpr int kScanF7 = 65;
inline constexpr int kScanPad8 = 72;
inline constexpr int kScanPad4 = 75;
inline constexpr int kScanPad6 = 77;
inline constexpr int kScanPad2 = 80;
inline constexpr int kScanUp = 200;
inline constexpr int kScanLeft = 203;
inline constexpr int kScanRight = 205;
inline constexpr int kScanDown = 208;
// First controller's X axis, -1000 (left) .. 1000 (right); 0 without a controller.
int JoystickX();
// First controller's Y axis, -1000 (up) .. 1000 (down); 0 without a controller.
int JoystickY();
// 1 while the first controller's button 0 is held; 0 without a controller.
int JoystickButton0Down();
// 1 while the first controller's button 2 is held; 0 without a controller.
int JoystickButton2Down();
// Empties the typed-text buffer.
void ClearTypedText();
// Fills the query list with the names of the attached game controllers.
void ListGameControllers();
// Number of entries in the query list.
int GetQueryListCount();
// Entry 1..count of the query list; "" for any other entry (error word).
const char* GetQueryListString(int entry);

// ---- Images, drawing bitmap, drawing surface -----------------------------------------------

// True when the image number holds a picture.
bool ImageExists(int image);
// Loads a PNG, BMP or TGA file into the image number, mip-mapped, replacing any earlier picture;
// the colour key set before is applied. Missing or unreadable file: the number stays as it was.
void LoadImageFile(const char* path, int image);
// As LoadImageFile; mode 1: exact (file's size, one level, unfiltered), any other mode: mip-mapped.
void LoadImageFileMode(const char* path, int image, int mode);
inline constexpr int kImageModeMip = 0;
inline constexpr int kImageModeExact = 1;
// Deletes the picture; the number is free again.
void RemoveImage(int image);
// Pixels of this colour become transparent in every later image load.
void SetTransparentColour(int red, int green, int blue);
// Pastes and the surface lock go to that bitmap; only 0 (the screen's back buffer) exists.
void SelectDrawingBitmap(int bitmap);
inline constexpr int kScreenBitmap = 0;
// Pastes the image opaque with its top-left at (x, y), in this frame only.
void DrawImageAt(int image, int x, int y);
// Pastes the image at (x, y) in this frame only; transparent != 0 leaves keyed pixels out.
void DrawImageAtKeyed(int image, int x, int y, int transparent);
inline constexpr int kPasteOpaque = 0;
inline constexpr int kPasteKeyed = 1;
// Locks the drawing surface for direct pixel writes; writes show in this frame only.
void LockDrawingSurface();
// Ends the lock; does nothing when not locked (error word).
void UnlockDrawingSurface();
// Address of pixel (0, 0) of the locked surface; null when not locked (error word).
std::uint8_t* GetLockedPixels();
// Bytes per row of the locked surface (more than 800 x 4); 0 when not locked (error word).
int GetLockedPitch();
// The 32-bit colour word 0xAARRGGBB with alpha 255 (channels clamped to 0..255): a surface pixel
// and the tint of TintObject and SetSpriteTint.
std::uint32_t MakeOpaqueColour(int red, int green, int blue);

// ---- Sprites ---------------------------------------------------------------------------------
// A sprite is drawn at every frame call, on top of the 3D view, until hidden or removed. Higher
// draw orders are drawn later; equal orders in creation order.

// Creates the sprite (shown, alpha 255, order 0, handle (0, 0), angle 0, scale 100) or moves it
// and shows it again, keeping its other properties; sets its image in both cases. An empty image
// number leaves the sprite blank (error word).
void PlaceSprite(int sprite, int x, int y, int image);
// Deletes the sprite; the number is free again.
void RemoveSprite(int sprite);
// True when the sprite number holds a sprite.
bool SpriteExists(int sprite);
// The sprite is drawn again.
void ShowSpriteNumber(int sprite);
// The sprite is not drawn; it keeps every other property.
void HideSpriteNumber(int sprite);
// The sprite shows another image, position kept.
void SetSpriteImageNumber(int sprite, int image);
// The sprite's image number.
int GetSpriteImageNumber(int sprite);
// The sprite's y position as placed.
int GetSpriteY(int sprite);
// Width in pixels of the picture the sprite shows (0 when blank).
int GetSpriteWidth(int sprite);
// Height in pixels of the picture the sprite shows (0 when blank).
int GetSpriteHeight(int sprite);
// Overall opacity, clamped to 0 (invisible) .. 255 (opaque).
void SetSpriteAlphaValue(int sprite, int alpha);
// Draw order: higher is drawn later, on top.
void SetSpriteDrawOrder(int sprite, int order);
// The picture's point (pixels from its top-left, may be negative) that goes at the sprite's
// position and about which it turns and scales.
void SetSpriteHandle(int sprite, int handleX, int handleY);
// Turn about the handle, degrees.
void SetSpriteAngle(int sprite, float degrees);
// Scale in percent on both axes.
void ScaleSpriteUniform(int sprite, float percent);
// Scale in percent per axis (0 = invisible along that axis).
void StretchSpriteXY(int sprite, int xPercent, int yPercent);
// Stored; keyed pixels and image alpha are honoured by every sprite anyway.
void SetSpriteModes(int sprite, int backgroundMode, int transparency);
// Colour the sprite's picture is multiplied by (a MakeOpaqueColour word; white = untinted).
void SetSpriteTint(int sprite, std::uint32_t colour);

// ---- Text ------------------------------------------------------------------------------------

// Point size of later printed text; sizes <= 0 change nothing (error word).
void SetTextPointSize(int points);
// The next printed text starts at (x, y).
void SetPrintPosition(int x, int y);
// Prints the text at the print position, in this frame only (null counts as ""); the print
// position then moves down one line (the point size, in pixels).
void PrintLine(const char* text);

// ---- 3D objects ------------------------------------------------------------------------------
// Scene axes are left-handed (x right, y up, z away from the camera at angles 0).

// True when the object number holds an object.
bool HasObject(int object);
// Deletes the object; the number is free again.
void RemoveObject(int object);
// Loads a ".x" model (meshes, materials, textures beside it, key-frame animation): shown, at the
// origin, angles 0, scale 100, animation stopped at frame 0, replacing any earlier object.
// Missing or unreadable file: the number stays as it was.
void LoadObjectFile(const char* path, int object);
// newObject becomes a copy of source (sharing its mesh and textures, every property copied).
void DuplicateObject(int newObject, int source);
// An untextured rectangle width by height in the scene's x-y plane at the origin, shown.
void BuildFlatObject(int object, float width, float height);
// An untextured box width by height by depth at the origin, shown.
void BuildBoxObject(int object, float width, float height, float depth);
// An untextured sphere of that diameter at the origin, shown.
void BuildSphereObject(int object, float diameter);
// The image becomes the object's texture in place of its own (an empty image: error word).
void ApplyImageToObject(int object, int image);
// Texture addressing (1 = wrap, 0 = clamp) and mip filtering (0 = off, 1 = on).
void SetObjectSampling(int object, int addressing, int mipFilter);
inline constexpr int kAddressingClamp = 0;
inline constexpr int kAddressingWrap = 1;
inline constexpr int kMipFilterOff = 0;
inline constexpr int kMipFilterOn = 1;
// 0 opaque; 1 alpha blending, pixels with alpha 0 left out.
void SetObjectBlendMode(int object, int mode);
inline constexpr int kBlendOpaque = 0;
inline constexpr int kBlendAlpha = 1;
// 0: drawn at full brightness; not 0: lit by the scene's lights.
void SetObjectLighting(int object, int on);
inline constexpr int kLightingOff = 0;
inline constexpr int kLightingOn = 1;
// Additive ("ghost") drawing on.
void EnableObjectGhost(int object);
// Additive drawing off.
void DisableObjectGhost(int object);
// The object shows in that colour (a MakeOpaqueColour word), multiplying its texture.
void TintObject(int object, std::uint32_t colour);
// Opacity in percent, clamped to 0..100.
void SetObjectOpacity(int object, float percent);
// Drawn from the next refresh on.
void SetObjectShown(int object);
// Not drawn from the next refresh on; every other property kept, animation steps on.
void SetObjectHidden(int object);
// True when the object is shown.
bool IsObjectShown(int object);
// True when the object's position lies inside camera 0's view, shown or hidden.
bool IsObjectOnScreen(int object);
// Absolute scene position.
void SetObjectPos(int object, float x, float y, float z);
// The third coordinate as last set.
float GetObjectPosZ(int object);
// Absolute angles, degrees, applied X, then Y, then Z.
void SetObjectAngles(int object, float angleX, float angleY, float angleZ);
// Only the X angle changes.
void SetObjectAngleX(int object, float angleX);
// Only the Z angle changes.
void SetObjectAngleZ(int object, float angleZ);
// The X angle exactly as last set.
float GetObjectAngleX(int object);
// The Y angle exactly as last set.
float GetObjectAngleY(int object);
// The Z angle exactly as last set.
float GetObjectAngleZ(int object);
// Scale per axis in percent; zero and negative scales are accepted.
void SetObjectScalePercent(int object, float scaleX, float scaleY, float scaleZ);
// Sphere collision shape (stored; no collision query exists).
void UseSphereCollision(int object);
// Collision flag on (stored; no collision query exists).
void EnableObjectCollision(int object);

// ---- 3D object animation -----------------------------------------------------------------------
// At every refresh the frame advances by rate / 100. A range played once stops at the first frame
// at or past its last frame, unclamped; a loop returns to its first frame when it reaches its last.
// Hidden objects step too. The whole animation is frames 0 .. the model's last key frame.
// Non-finite frame numbers change nothing (error word).

// frame := first; plays once to last.
void StartObjectAnimRange(int object, float first, float last);
// frame := 0; plays the whole animation once.
void StartObjectAnim(int object);
// Loops first..last; the frame jumps to first only when it lies before first.
void LoopObjectAnimRange(int object, float first, float last);
// frame := 0; loops the whole animation.
void LoopObjectAnim(int object);
// The animation stops where it is.
void StopObjectAnim(int object);
// Sets the current frame (the mode is kept).
void JumpObjectToFrame(int object, float frame);
// Animation speed in percent, 100 = one frame per refresh.
void SetObjectAnimRate(int object, int percent);
// The current frame.
float GetObjectAnimFrame(int object);

// ---- Camera 0 ----------------------------------------------------------------------------------

// Camera position in the scene.
void MoveCameraTo(float x, float y, float z);
// The camera looks at that point (y up).
void AimCameraAt(float x, float y, float z);
// Full vertical view angle, degrees; outside (0, 180) changes nothing (error word).
void SetFieldOfView(float degrees);
// The 3D view's rectangle on the screen: left, top, right, bottom in pixels.
void SetViewRectangle(int left, int top, int right, int bottom);
// Width over height of the 3D view; <= 0 changes nothing (error word).
void SetViewAspect(float aspect);

// ---- Lights ------------------------------------------------------------------------------------

// Creates a white point light at the origin (or resets an existing one).
void CreateLight(int light);
// Makes the light a white point light at that position.
void PlacePointLight(int light, float x, float y, float z);

// ---- Particle emitters -------------------------------------------------------------------------

// Creates an emitter (hidden, at the origin, replacing any earlier one) of point sprites of that
// size, textured by image (0 = untextured); flushCount is the most particles emitted in one update.
void CreateParticleEmitter(int emitter, int image, int flushCount, float size);
// Absolute scene position.
void PlaceParticleEmitter(int emitter, float x, float y, float z);
// Angles, degrees, applied X, then Y, then Z; particles leave along the turned +z axis.
void RotateParticleEmitter(int emitter, float angleX, float angleY, float angleZ);
// Particle colour.
void SetParticleColour(int emitter, int red, int green, int blue);
// Speed of new particles, units per time unit.
void SetParticleLaunchSpeed(int emitter, float speed);
// Particles emitted per update.
void SetParticleSpawnCount(int emitter, int count);
// Time units that pass in one update.
void SetParticleTimeStep(int emitter, float step);
// Updates a particle lives.
void SetParticleLifetime(int emitter, int lifetime);
// Downward pull, units per time unit squared.
void SetParticleGravity(int emitter, float gravity);
// The emitter is drawn and updated at every frame call.
void ShowParticleEmitter(int emitter);
// Deletes the emitter and its particles; the number is free again.
void RemoveParticleEmitter(int emitter);

// ---- Sound effects -----------------------------------------------------------------------------

// Loads a PCM WAV file into the sound number, replacing any earlier sound.
void LoadSoundFile(const char* path, int sound);
// Plays the sound from its start, over plays of it still sounding (a few at most).
void PlaySoundOnce(int sound);
// Plays the sound looped until stopped; a sound already looping restarts.
void PlaySoundLooped(int sound);
// Stops every play of the sound.
void StopSound(int sound);

// ---- Music -------------------------------------------------------------------------------------
// One track sounds at a time: playing a track stops any other.

// Loads an MP3 file into the track number, replacing any earlier track.
void LoadMusicFile(const char* path, int track);
// Plays the track once from its start.
void PlayMusicOnce(int track);
// Plays the track looped from its start.
void PlayMusicLooped(int track);
// Stops and rewinds the track.
void StopMusicTrack(int track);

// ---- Maths and random numbers (32-bit floats, degrees) ------------------------------------------

// value - sin(angle) x distance.
float OffsetXByAngle(float value, float angle, float distance);
// value + cos(angle) x distance.
float OffsetZByAngle(float value, float angle, float distance);
// The angle in [0, 360); never 360.
float WrapAngle360(float degrees);
// atan2(a, b) in degrees, in (-180, 180].
float Atan2Degrees(float a, float b);
float SinDegrees(float degrees);
float CosDegrees(float degrees);
// Square root; 0 for negative values.
float SquareRoot(float value);
float AbsoluteValue(float value);
// An integer 0..n inclusive from the engine's one generator, never seeded; n <= 0 gives 0.
int RandomUpTo(int n);

// ---- Message store -------------------------------------------------------------------------------

// Stores the message and its caption; nothing shows them.
void StoreMessageAndCaption(const char* message, const char* caption);

// ---- Debug output --------------------------------------------------------------------------------

// Writes the text to the debugger output (on SDL, stderr with KESTROVAN_DEBUG_OUTPUT=1; the test
// record in the headless build).
void DebugOutput(const char* text);

// ---- Program start -------------------------------------------------------------------------------

// The first environment switch of the back end set to a value it does not take, as the line that
// names it and the value: KESTROVAN_SCREENSHOT_FRAME="abc": not a whole number of at least 1.
// Nullopt when every switch is unset or good; the headless back end reads none.
std::optional<std::string> RefusedSwitch();

// Whether a media file not found is written to standard error (true at start; kept over engine
// resets). A program that has said once that the working folder holds none of the game's media
// turns it off, so that no line per file follows.
void SetMissingMediaReported(bool reported);

// Text from outside the program (arguments, environment, files) as an error line shows it: bytes
// outside printable ASCII, '\\' and '"' escaped (\x07, \\, \"), its first 200 bytes only, with
// "..." after when cut.
std::string ShownForError(const std::string& text);
