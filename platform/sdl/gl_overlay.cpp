// The 2D layer of a frame: pastes, printed text and the drawing surface in call order, then the sprites.
#include "platform/sdl/gl_overlay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include <epoxy/gl.h>

#include "platform/core/engine_state.h"
#include "platform/core/sprite_order.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_textures.h"
#include "platform/sdl/ttf_text.h"

namespace {
// Draws textured quads in screen pixels over the bound target. Each kind of layer chooses a
// texture, a sampler and four corners and hands them to DrawQuad, which refills one shared vertex
// buffer and draws at once, so call order is stacking order. DrawFrameCommands and DrawSprites
// each wrap their quads in Begin and End, because DrawQuad relies on the buffer bound there and on
// the remembered program being cleared. Both return without drawing while the programs they need
// are unbuilt.
constexpr float kChannelMax = 255.0f;
constexpr float kPercent = 100.0f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kFloatsPerCorner = 4;  // screen x, y in pixels; texture s, t

// Maps pixels with y down to clip space with y up: with a width of 640, x = 160 gives 160 / 640 *
// 2 - 1 = -0.5, and y = 0 gives 1, the top edge. Whole numbers are pixel edges, not centres, so an
// unscaled picture at a whole position puts one texel on each pixel.
const char* const kVertexSource = R"(
layout(location = 0) in vec2 aScreen;
layout(location = 1) in vec2 aTexCoord;
uniform vec2 uScreenSize;
out vec2 vTexCoord;
void main() {
  gl_Position = vec4(aScreen.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aScreen.y / uScreenSize.y * 2.0, 0.0, 1.0);
  vTexCoord = aTexCoord;
}
)";

// Compiled twice. KEYED: pixels with alpha 0 are left out and the rest blend by their alpha
// (drawn with blending on); otherwise every pixel is copied opaque (drawn with blending off).
const char* const kFragmentSource = R"(
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vTexCoord);
#ifdef KEYED
  if (texel.a < 0.5 / 255.0) discard;
#endif
  vec4 colour = texel * uColour;
#ifndef KEYED
  colour.a = 1.0;
#endif
  fragColour = colour;
}
)";

struct Corner {
  float x;
  float y;
};

// Screen pixels [left, right) x [top, bottom); empty when right <= left.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct OverlayProgram {
  GLuint name = 0;
  GLint screenSize = -1, texture = -1, colour = -1;
};

OverlayProgram keyedProgram;   // keyed pastes, text and sprites
OverlayProgram opaqueProgram;  // opaque pastes
// The program DrawQuad last bound in this pass. Blending is switched together with it, so null
// makes the first quad set both, whatever ran before.
const OverlayProgram* inUse = nullptr;
GLuint vertexArray = 0;
GLuint vertexBuffer = 0;
GLuint surfaceTexture = 0;

// Uniform values stay in the program object, so the screen size and texture unit are set once here
// and DrawQuad sends only the colour.
bool Build(OverlayProgram& program, bool keyed) {
  program.name = BuildGlProgram("overlay", kVertexSource, kFragmentSource, keyed ? "#define KEYED\n" : "");
  if (program.name == 0)
    return false;
  program.screenSize = glGetUniformLocation(program.name, "uScreenSize");
  program.texture = glGetUniformLocation(program.name, "uTexture");
  program.colour = glGetUniformLocation(program.name, "uColour");
  // glUniform calls write to the current program, so it has to be bound first.
  glUseProgram(program.name);
  glUniform2f(program.screenSize, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight));
  glUniform1i(program.texture, 0);
  glUseProgram(0);
  return true;
}

void Begin() {
  inUse = nullptr;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray);
  // The array buffer binding is not part of the vertex array's state; DrawQuad's glBufferData
  // needs it bound separately.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glActiveTexture(GL_TEXTURE0);
}

void End() {
  glBindVertexArray(0);
  // A bound sampler object overrides the texture's own filter and wrap settings, so it must not
  // stay on the unit for later draws.
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  // The depth mask also blocks depth clears, so writes are turned on again here.
  glDepthMask(GL_TRUE);
}

// Corners in the order top-left, top-right, bottom-right, bottom-left of the picture part.
void DrawQuad(GLuint texture, GLuint sampler, const std::array<Corner, 4>& corners, bool keyed, const float colour[4],
              const TexRect& part = TexRect{}) {
  const float kTexCoords[4][2] = {{part.u0, part.v0}, {part.u1, part.v0}, {part.u1, part.v1}, {part.u0, part.v1}};
  float data[4 * kFloatsPerCorner];
  for (int i = 0; i < 4; ++i) {
    data[i * kFloatsPerCorner] = corners[static_cast<std::size_t>(i)].x;
    data[i * kFloatsPerCorner + 1] = corners[static_cast<std::size_t>(i)].y;
    data[i * kFloatsPerCorner + 2] = kTexCoords[i][0];
    data[i * kFloatsPerCorner + 3] = kTexCoords[i][1];
  }
  // Giving the buffer a new store for each quad lets the driver keep the old one for a draw still
  // in flight instead of waiting for it.
  glBufferData(GL_ARRAY_BUFFER, sizeof(data), data, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, sampler);
  const OverlayProgram* program = keyed ? &keyedProgram : &opaqueProgram;
  if (program != inUse) {
    glUseProgram(program->name);
    if (keyed) {
      glEnable(GL_BLEND);
    } else {
      glDisable(GL_BLEND);
    }
    inUse = program;
  }
  glUniform4fv(program->colour, 1, colour);
  // The fan makes triangles 0-1-2 and 0-2-3, so the corners must go round the outline in order.
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

std::array<Corner, 4> Rectangle(float x, float y, float width, float height) {
  return {Corner{x, y}, Corner{x + width, y}, Corner{x + width, y + height}, Corner{x, y + height}};
}

constexpr float kOpaqueWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Drawn at the picture's own size with nearest filtering, so texels reach the screen unblended
// with their neighbours. Without a texture the command is skipped and the later ones still draw.
void DrawPaste(const DrawCommand& command) {
  const GlTexture* texture = ImageTexture(command.image);
  if (texture == nullptr)
    return;
  DrawQuad(texture->name, Sampler(false, SamplerFilter::kNearest),
           Rectangle(static_cast<float>(command.x), static_cast<float>(command.y), static_cast<float>(texture->width),
                     static_cast<float>(texture->height)),
           command.keyed, kOpaqueWhite);
}

// Takes the keyed program whatever command.keyed holds, so the text blends by its alpha over what
// is beneath. The white colour changes nothing: the text's own colour must already be in the
// texture.
void DrawText(const DrawCommand& command) {
  const GlTexture* texture = TextTexture(command.text, command.pointSize);
  if (texture == nullptr)
    return;
  DrawQuad(texture->name, Sampler(false, SamplerFilter::kNearest),
           Rectangle(static_cast<float>(command.x), static_cast<float>(command.y), static_cast<float>(texture->width),
                     static_cast<float>(texture->height)),
           true, kOpaqueWhite);
}

constexpr int kAlphaByte = 3;  // of a surface pixel's bytes B, G, R, A

// Two little-endian surface pixels read as one word: their alpha bytes.
constexpr std::uint64_t kPairAlphaBits = 0xFF000000FF000000ull;
// The mask picks bytes 3 and 7 of the eight, which are bits 24-31 and 56-63 only in little-endian
// order. The even width lets a loop that reads two pixels at a time end exactly at the row's end.
static_assert(std::endian::native == std::endian::little && kScreenWidth % 2 == 0);

bool RowHasCover(const std::uint8_t* row) {
  std::uint64_t any = 0;
  for (int x = 0; x < kScreenWidth; x += 2) {
    std::uint64_t pair = 0;
    // Copied rather than read through a cast pointer, which would break the aliasing rules and
    // might be misaligned.
    std::memcpy(&pair, row + static_cast<std::size_t>(x) * kSurfaceBytesPerPixel, sizeof pair);
    any |= pair;
  }
  return (any & kPairAlphaBits) != 0;
}

// The smallest box holding every surface pixel of non-zero alpha: the rest is left out when the
// surface is composited, so only the box needs uploading and drawing.
PixelBox CoveredBox(const DrawingSurface& surface) {
  // Starts inside out, so the first covered row replaces every edge. With no covered row, right
  // stays 0, below left, and the box counts as empty.
  PixelBox box{kScreenWidth, kScreenHeight, 0, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = surface.bytes.data() + static_cast<std::size_t>(y) * kSurfacePitch;
    if (!RowHasCover(row))
      continue;
    int first = 0;
    // Neither search needs a bounds check: RowHasCover has just found a non-zero alpha in this
    // row, and both stop there at the latest.
    while (row[first * kSurfaceBytesPerPixel + kAlphaByte] == 0)
      ++first;
    int last = kScreenWidth - 1;
    while (row[last * kSurfaceBytesPerPixel + kAlphaByte] == 0)
      --last;
    box.left = std::min(box.left, first);
    // The right edge is exclusive: pixels 5 to 9 covered give left 5, right 10 and a width of 5.
    box.right = std::max(box.right, last + 1);
    box.top = std::min(box.top, y);
    // Rows are visited downwards, so the latest covered row is the lowest and needs no max.
    box.bottom = y + 1;
  }
  return box;
}

// Uploads the covered part of the surface into the surface texture at the same place.
PixelBox UploadSurface(const DrawingSurface& surface) {
  PixelBox box = CoveredBox(surface);
  // The texture keeps its earlier content here; DrawSurface makes the same test and does not draw
  // it.
  if (box.right <= box.left)
    return box;
  glBindTexture(GL_TEXTURE_2D, surfaceTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels. It makes GL step a whole surface row between the box's rows; otherwise it
  // would read them as packed at the box's width and skew the picture.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, kSurfacePitch / kSurfaceBytesPerPixel);
  const std::uint8_t* first = surface.bytes.data() + static_cast<std::size_t>(box.top) * kSurfacePitch +
                              static_cast<std::size_t>(box.left) * kSurfaceBytesPerPixel;
  glTexSubImage2D(GL_TEXTURE_2D, 0, box.left, box.top, box.right - box.left, box.bottom - box.top, GL_BGRA,
                  GL_UNSIGNED_BYTE, first);
  // Unpack settings belong to the context, so a row length left behind would garble other texture
  // uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  return box;
}

// The surface's words are 0xAARRGGBB, little-endian bytes B, G, R, A, kSurfacePitch bytes a row.
// Every surface layer of a frame shows the surface as it stands at the frame call, so it is
// uploaded once (box empty until then).
void DrawSurface(const DrawingSurface& surface, std::optional<PixelBox>& uploaded) {
  // An optional tells "not uploaded yet" from "uploaded but empty", so a blank surface is also
  // scanned only once.
  if (!uploaded)
    uploaded = UploadSurface(surface);
  const PixelBox& box = *uploaded;
  if (box.right <= box.left)
    return;
  constexpr auto kWidth = static_cast<float>(kScreenWidth);
  constexpr auto kHeight = static_cast<float>(kScreenHeight);
  // The texture is as large as the screen, so the box has the same place in both: with a width of
  // 640, left = 160 becomes 0.25 and is drawn at x = 160.
  TexRect part{static_cast<float>(box.left) / kWidth, static_cast<float>(box.top) / kHeight,
               static_cast<float>(box.right) / kWidth, static_cast<float>(box.bottom) / kHeight};
  DrawQuad(surfaceTexture, Sampler(false, SamplerFilter::kNearest),
           Rectangle(static_cast<float>(box.left), static_cast<float>(box.top),
                     static_cast<float>(box.right - box.left), static_cast<float>(box.bottom - box.top)),
           true, kOpaqueWhite, part);
}

void DrawSprite(const SpriteRecord& sprite) {
  if (!sprite.shown || sprite.alpha <= 0)
    return;
  const GlTexture* texture = ImageTexture(sprite.image);
  if (texture == nullptr)
    return;
  float sx = sprite.scaleX / kPercent;
  float sy = sprite.scaleY / kPercent;
  float c = std::cos(sprite.angle * kDegreesToRadians);
  float s = std::sin(sprite.angle * kDegreesToRadians);
  auto place = [&](float px, float py) {
    // Picture pixels relative to the handle, scaled, turned clockwise on screen (y runs down).
    float dx = (px - static_cast<float>(sprite.handleX)) * sx;
    float dy = (py - static_cast<float>(sprite.handleY)) * sy;
    // At 90 degrees c is 0 and s is 1: a corner at dx = -16, dy = -16 lands at x + 16, y - 16, so
    // the top left moves to the top right. The handle itself stays at the sprite's x, y at any
    // angle or scale.
    return Corner{static_cast<float>(sprite.x) + dx * c - dy * s, static_cast<float>(sprite.y) + dx * s + dy * c};
  };
  auto width = static_cast<float>(texture->width);
  auto height = static_cast<float>(texture->height);
  std::array<Corner, 4> corners = {place(0.0f, 0.0f), place(width, 0.0f), place(width, height), place(0.0f, height)};
  // Whole turns such as 720 or -360 count as unturned. Only then do texels match pixels and
  // nearest filtering stay sharp; otherwise linear filtering smooths the edges, with mipmaps when
  // either axis shrinks and the texture has them.
  bool oneToOne = sx == 1.0f && sy == 1.0f && std::fmod(sprite.angle, 360.0f) == 0.0f;
  SamplerFilter filter = oneToOne                                         ? SamplerFilter::kNearest
                         : texture->mipmapped && (sx < 1.0f || sy < 1.0f) ? SamplerFilter::kLinearMipmapped
                                                                          : SamplerFilter::kLinear;
  // The tint is 0xRRGGBB: 0xFF8000 gives 1.0, 0.502 and 0.0, and higher bits are ignored. Alpha is
  // capped at kOpaqueAlpha; zero and below returned earlier.
  float colour[4] = {static_cast<float>((sprite.tint >> 16) & 0xFFu) / kChannelMax,
                     static_cast<float>((sprite.tint >> 8) & 0xFFu) / kChannelMax,
                     static_cast<float>(sprite.tint & 0xFFu) / kChannelMax,
                     static_cast<float>(sprite.alpha > kOpaqueAlpha ? kOpaqueAlpha : sprite.alpha) / kChannelMax};
  DrawQuad(texture->name, Sampler(false, filter), corners, true, colour);
}
}  // namespace

bool InitOverlayRenderer() {
  // A failure can leave the first program built; ShutdownOverlayRenderer copes with such a partial
  // set by testing each name.
  if (!Build(keyedProgram, true) || !Build(opaqueProgram, false))
    return false;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  // glVertexAttribPointer records the buffer bound at the time of the call, so this comes before
  // the attribute setup.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  constexpr GLsizei kStride = kFloatsPerCorner * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  glGenTextures(1, &surfaceTexture);
  glBindTexture(GL_TEXTURE_2D, surfaceTexture);
  // Only reserves storage. The content is undefined until UploadSurface fills a box, and no more
  // than that box is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kScreenWidth, kScreenHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  // Declares level 0 the only level; otherwise the default minifying filter would expect a mipmap
  // chain and treat the texture as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return true;
}

// Needs the GL context still current. Names return to zero, so a second call deletes nothing and
// the draw functions go back to doing nothing.
void ShutdownOverlayRenderer() {
  if (surfaceTexture != 0)
    glDeleteTextures(1, &surfaceTexture);
  if (vertexBuffer != 0)
    glDeleteBuffers(1, &vertexBuffer);
  if (vertexArray != 0)
    glDeleteVertexArrays(1, &vertexArray);
  for (OverlayProgram* program : {&keyedProgram, &opaqueProgram}) {
    if (program->name != 0)
      glDeleteProgram(program->name);
    *program = OverlayProgram{};
  }
  inUse = nullptr;
  vertexArray = vertexBuffer = surfaceTexture = 0;
}

void DrawFrameCommands() {
  const EngineState& engine = Engine();
  if (keyedProgram.name == 0 || opaqueProgram.name == 0 || engine.frame.draws.empty())
    return;
  Begin();
  // Lives for one call, so the surface is uploaded afresh for each frame that shows it.
  std::optional<PixelBox> surfaceBox;
  for (const DrawCommand& command : engine.frame.draws) {
    switch (command.kind) {
      case DrawKind::kPaste:
        DrawPaste(command);
        break;
      case DrawKind::kText:
        DrawText(command);
        break;
      case DrawKind::kSurface:
        DrawSurface(engine.surface, surfaceBox);
        break;
    }
  }
  End();
}

void DrawSprites() {
  const EngineState& engine = Engine();
  // Sprites use the keyed program only, so the opaque one is not tested.
  if (keyedProgram.name == 0)
    return;
  Begin();
  for (int number : SpritesInDrawOrder(engine)) {
    const std::optional<SpriteRecord>& sprite = engine.sprites[static_cast<std::size_t>(number)];
    if (sprite)
      DrawSprite(*sprite);
  }
  End();
}
