// The one model of engine state: every resource table and setting both device back ends read.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/decoders/image_file.h"
#include "platform/core/decoders/model_file.h"
#include "platform/core/decoders/sound_file.h"
#include "platform/engine.h"

// ---- Capacities: valid numbers are 1 .. the kind's capacity -------------------------------------
inline constexpr int kImageCapacity = 1023;
inline constexpr int kSpriteCapacity = 1023;
inline constexpr int kObjectCapacity = 2047;
inline constexpr int kSoundCapacity = 255;
inline constexpr int kMusicCapacity = 63;
inline constexpr int kLightCapacity = 15;
inline constexpr int kEmitterCapacity = 255;

// ---- The screen and its drawing surface ---------------------------------------------------------
inline constexpr int kSurfaceBytesPerPixel = 4;
// Wider than a row of pixels, so that code ignoring the pitch shows its fault.
inline constexpr int kSurfacePitch = kScreenWidth * kSurfaceBytesPerPixel + 128;

// ---- Codes left in the error word ---------------------------------------------------------------
enum EngineErrorCode : int {
  kErrorNone = 0,
  kErrorNumberOutOfRange = 1,  // a resource number below 1 or past the kind's capacity
  kErrorNumberEmpty = 2,       // a resource number that holds nothing
  kErrorFileMissing = 3,       // a media path that names no file (or is refused)
  kErrorFileUnreadable = 4,    // a media file that could not be decoded
  kErrorNotLocked = 5,         // a surface operation without a lock
  kErrorBadArgument = 6,       // a value the operation cannot use
  kErrorDeviceFailure = 7,     // the device back end could not do it
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// ---- Images ------------------------------------------------------------------------------------
enum class ImageMode { kMipMapped, kExact };

struct ImageRecord {
  std::string gamePath;        // as the game wrote it
  std::filesystem::path file;  // the file it resolved to
  ImageMode mode = ImageMode::kMipMapped;
  bool keyed = false;                          // the colour key was applied at load
  std::shared_ptr<const DecodedImage> pixels;  // never null in a loaded record
  std::uint64_t serial = 0;                    // unique per load: a renderer's cache key
};

// ---- Model textures ----------------------------------------------------------------------------
// A picture a model's material names, decoded when a model object loads; shared by every object
// that holds it and counted in the picture budget while one does.
struct ModelTexture {
  DecodedImage pixels;
  std::uint64_t serial = 0;  // unique per decode: a renderer's cache key
};

// ---- Sprites -----------------------------------------------------------------------------------
inline constexpr int kOpaqueAlpha = 255;
inline constexpr std::uint32_t kWhiteColour = 0xFFFFFFFFu;

struct SpriteRecord {
  int x = 0;  // where the handle point goes, screen pixels
  int y = 0;
  int image = 0;  // drawn blank while this number holds no image
  bool shown = true;
  int alpha = kOpaqueAlpha;    // 0..255
  int drawOrder = 0;           // higher drawn later
  std::uint64_t creation = 0;  // creation serial: ties of drawOrder draw in this order
  int handleX = 0;             // pixels from the picture's top-left
  int handleY = 0;
  float angle = 0.0f;     // degrees about the handle
  float scaleX = 100.0f;  // percent
  float scaleY = 100.0f;
  std::uint32_t tint = kWhiteColour;  // 0xAARRGGBB multiplier
  int backgroundMode = 0;             // as set by SetSpriteModes; stored only
  int transparency = 0;
};

// ---- 3D objects --------------------------------------------------------------------------------
enum class ObjectSource { kModel, kFlat, kBox, kSphere };
enum class AnimMode { kStopped, kOnce, kLoop };

struct AnimationState {
  float frame = 0.0f;
  int ratePercent = 100;  // frames per refresh x 100
  AnimMode mode = AnimMode::kStopped;
  float first = 0.0f;  // range being played
  float last = 0.0f;
};

struct ObjectRecord {
  ObjectSource source = ObjectSource::kModel;
  std::string gamePath;                    // model objects: as the game wrote it
  std::shared_ptr<const ModelData> model;  // model objects: shared by duplicates
  // Model objects: one per material of the model, its decoded texture; null where it has none
  // or it could not be loaded.
  std::vector<std::shared_ptr<const ModelTexture>> textures;
  std::uint64_t meshSerial = 0;  // unique per load or build; kept by duplicates
  Vector3 size;                  // flat: width, height; box: w, h, d; sphere: diameter in x
  Vector3 position;
  Vector3 angles;  // degrees, applied X, then Y, then Z
  Vector3 scalePercent{100.0f, 100.0f, 100.0f};
  bool shown = true;
  float opacityPercent = 100.0f;      // 0..100
  std::optional<std::uint32_t> tint;  // 0xAARRGGBB multiplier; none = untinted
  bool ghost = false;                 // additive drawing
  int blendMode = kBlendOpaque;
  bool lit = true;
  int addressing = kAddressingWrap;
  int mipFilter = kMipFilterOn;
  int textureImage = 0;  // image number replacing the own textures; 0 none
  bool sphereCollision = false;
  bool collision = false;
  AnimationState animation;
  float animationLength = 0.0f;  // last frame of the whole animation (model's last key frame)
};

// ---- Sounds and music --------------------------------------------------------------------------
struct SoundRecord {
  std::string gamePath;
  std::filesystem::path file;
  std::shared_ptr<const DecodedSound> sound;
  std::uint64_t serial = 0;
};

// A play of a sound on one of a fixed set of voices (a back end's mixing channel per voice).
inline constexpr int kSoundVoiceCount = 32;
inline constexpr int kMaxVoicesPerSound = 4;

struct SoundVoice {
  int sound = 0;  // 0: free
  bool looped = false;
  std::uint32_t startMs = 0;   // clock at the start
  std::uint32_t lengthMs = 0;  // play length of a once-play
};

struct MusicRecord {
  std::string gamePath;
  std::filesystem::path file;
  MusicFileInfo info;
  std::uint64_t serial = 0;
  std::shared_ptr<const std::string> bytes;  // the file as read and probed: what a back end plays
};

struct MusicState {
  int track = 0;  // the track playing; 0: none
  bool looped = false;
  std::uint32_t startMs = 0;
};

// ---- Camera, view, lights, emitters ------------------------------------------------------------
struct CameraState {
  Vector3 position;
  Vector3 target{0.0f, 0.0f, 1.0f};  // the point looked at, y up
};

inline constexpr float kDefaultFieldOfView = 60.0f;
inline constexpr float kNearPlane = 1.0f;  // view distances a renderer and the view test share
inline constexpr float kFarPlane = 10000.0f;

struct ViewState {
  int left = 0;
  int top = 0;
  int right = kScreenWidth;
  int bottom = kScreenHeight;
  float fieldOfView = kDefaultFieldOfView;                          // full vertical angle, degrees
  float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;  // width over height
};

struct LightRecord {
  bool point = true;
  Vector3 position;
  std::uint32_t colour = kWhiteColour;
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  int age = 0;  // updates lived
};

struct EmitterRecord {
  int image = 0;       // 0 untextured
  int flushCount = 0;  // most particles emitted in one update
  float size = 0.0f;   // point size, world units
  Vector3 position;
  Vector3 angles;
  int red = 255;
  int green = 255;
  int blue = 255;
  float launchSpeed = 1.0f;
  int spawnCount = 0;  // per update
  float timeStep = 0.0f;
  int lifetime = 0;  // updates
  float gravity = 0.0f;
  bool shown = false;
  std::vector<Particle> particles;
  std::uint32_t spreadSeed = 1;  // the emitter's own generator; never the game's
};

// ---- Window and display ------------------------------------------------------------------------
enum class RefreshMode { kManual, kAuto };

struct WindowState {
  bool started = false;  // StartEngine has run
  int clientWidth = 0;
  int clientHeight = 0;
  int displayWidth = 0;  // display mode set by ChangeDisplayMode; 0 = desktop's
  int displayHeight = 0;
  int displayDepth = kScreenDepth;
  bool border = true;
  bool captionBar = true;
  bool icon = true;
  std::string caption;
  bool fullScreen = false;
  bool pointerHidden = false;
  std::uint64_t serial = 0;  // bumped at every change: a back end applies it then
};

// ---- What the current frame draws in 2D, in call order ------------------------------------------
enum class DrawKind { kPaste, kText, kSurface };

struct DrawCommand {
  DrawKind kind = DrawKind::kPaste;
  int image = 0;                  // paste: image number
  std::uint64_t imageSerial = 0;  // paste: the load it drew
  bool keyed = false;             // paste: keyed pixels left out
  int x = 0;                      // paste: top-left; text: print position
  int y = 0;
  int pointSize = 0;  // text
  std::string text;   // text
};

enum class AudioEventKind { kSoundOnce, kSoundLooped, kSoundStopped, kMusicOnce, kMusicLooped, kMusicStopped };

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::kSoundOnce;
  int number = 0;  // sound or track number
};

struct FrameLog {
  std::vector<DrawCommand> draws;       // pastes, printed text and surface layers in order
  std::vector<AudioEvent> audio;        // sounds and tracks started and stopped
  std::vector<std::string> debugLines;  // DebugOutput texts
  std::vector<int> errors;              // every code left in the error word
};

// The drawing surface: one 800 by 600 buffer of 0xAARRGGBB words (little-endian bytes B, G, R, A),
// kSurfacePitch bytes a row. Cleared to 0 (transparent) at the start of every frame; a
// kSurface draw command composites its non-zero-alpha pixels at that point of the frame.
struct DrawingSurface {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kSurfacePitch * kScreenHeight, 0);
  bool locked = false;
  bool written = false;  // locked at least once this frame
};

// ---- The whole state ---------------------------------------------------------------------------
inline constexpr int kDefaultFrameRate = 60;
inline constexpr int kDefaultTextPointSize = 12;
inline constexpr int kFramePeriodFactor = 900;  // frame period = factor / rate, whole ms

struct EngineState {
  std::vector<std::optional<ImageRecord>> images = std::vector<std::optional<ImageRecord>>(kImageCapacity + 1);
  std::vector<std::optional<SpriteRecord>> sprites = std::vector<std::optional<SpriteRecord>>(kSpriteCapacity + 1);
  std::vector<std::optional<ObjectRecord>> objects = std::vector<std::optional<ObjectRecord>>(kObjectCapacity + 1);
  std::vector<std::optional<SoundRecord>> sounds = std::vector<std::optional<SoundRecord>>(kSoundCapacity + 1);
  std::vector<std::optional<MusicRecord>> music = std::vector<std::optional<MusicRecord>>(kMusicCapacity + 1);
  std::vector<std::optional<LightRecord>> lights = std::vector<std::optional<LightRecord>>(kLightCapacity + 1);
  std::vector<std::optional<EmitterRecord>> emitters = std::vector<std::optional<EmitterRecord>>(kEmitterCapacity + 1);

  std::array<SoundVoice, kSoundVoiceCount> voices{};
  MusicState musicPlaying;

  CameraState camera;
  ViewState view;
  WindowState window;
  RefreshMode refresh = RefreshMode::kManual;
  bool backdropClear = true;
  bool autoFraming = true;
  int frameRate = kDefaultFrameRate;

  // Colour key of later image loads.
  bool colourKeySet = false;
  int keyRed = 0;
  int keyGreen = 0;
  int keyBlue = 0;

  int drawingBitmap = 0;
  DrawingSurface surface;

  int textPointSize = kDefaultTextPointSize;
  int printX = 0;
  int printY = 0;

  std::vector<std::string> queryList;
  std::string typedText;

  std::string message;  // message store
  std::string messageCaption;

  int errorWord = 0;           // the last code left
  int* errorRecord = nullptr;  // where the game asked for it

  std::uint32_t randomState = 1;  // the game's generator

  std::uint64_t frameCount = 0;   // ShowFrame calls so far
  std::uint32_t lastFrameMs = 0;  // clock at the end of the previous frame call's wait
  bool anyFrameShown = false;
  int measuredFrameRate = 0;  // 0 until a first second is measured
  std::uint32_t rateWindowStartMs = 0;
  int rateWindowFrames = 0;

  std::uint64_t nextSerial = 1;  // creation serials of sprites, loads and builds

  std::set<std::string> reportedMediaFaults;  // game path and fault of each line written to stderr

  FrameLog frame;  // what the current frame has done so far
};

// The state every engine operation works on.
EngineState& Engine();

// Back to the program-start state: every table empty, every setting at its default, the random
// generator at its start, no parsed model kept and no failed load remembered.
void ResetEngineState();
