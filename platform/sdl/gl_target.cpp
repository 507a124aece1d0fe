// The persistent 800 by 600 composition target and its scaled, letterboxed presentation.
#include "platform/sdl/gl_target.h"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>

#include "platform/core/engine_state.h"
#include "platform/sdl/gl_program.h"

namespace {
constexpr int kBytesPerPixel = 4;

// The scaled present: the target over the whole viewport, filtered by its sampler (linear).
const char* const kScaleVertexSource = R"(
const vec2 kCorners[4] = vec2[](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
out vec2 vTexCoord;
void main() {
  vTexCoord = kCorners[gl_VertexID] * 0.5 + 0.5;
  gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0);
}
)";
const char* const kScaleFragmentSource = R"(
in vec2 vTexCoord;
uniform sampler2D uPicture;
out vec4 fragColour;
void main() { fragColour = texture(uPicture, vTexCoord); }
)";

GLuint framebuffer = 0;
GLuint colour = 0;
GLuint depth = 0;
GLuint scaleProgram = 0;
GLuint scaleVertexArray = 0;

// A software rasteriser draws every pixel to blit a picture held from GL's bottom row into a window
// held from its top row, but copies between pictures held alike. On such a driver the unscaled
// present reads the picture back, turns it upright row by row into a picture held from its top,
// and blits that (a copy).
bool presentUpright = false;
GLuint uprightFramebuffer = 0;
GLuint uprightColour = 0;
std::vector<std::uint8_t> heldRows;     // the target's rows as read, from GL's row 0 (the picture's bottom)
std::vector<std::uint8_t> uprightRows;  // the present's rows from the picture's top

constexpr std::size_t kRowBytes = static_cast<std::size_t>(kScreenWidth) * kBytesPerPixel;
constexpr std::size_t kPictureBytes = kRowBytes * kScreenHeight;

bool SoftwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name == nullptr)
    return false;
  const std::string renderer(name);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (renderer.find(software) != std::string::npos)
      return true;
  }
  return false;
}

// An 800 by 600 colour texture held in blue, green, red, alpha order (as windows are), so that
// reading it back and copying it into a window need no conversion.
GLuint MakeColourTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kScreenWidth, kScreenHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

bool InitUprightPresent() {
  uprightColour = MakeColourTexture();
  glGenFramebuffers(1, &uprightFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, uprightFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uprightColour, 0);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Reads the target's picture as `format` (4 bytes a pixel) into `rows`, from the picture's top row.
void ReadRowsFromTop(GLenum format, std::vector<std::uint8_t>& rows) {
  heldRows.resize(kPictureBytes);
  rows.resize(kPictureBytes);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, kScreenWidth, kScreenHeight, format, GL_UNSIGNED_BYTE, heldRows.data());
  for (int row = 0; row < kScreenHeight; ++row) {
    const std::uint8_t* source = heldRows.data() + static_cast<std::size_t>(kScreenHeight - 1 - row) * kRowBytes;
    std::copy(source, source + kRowBytes, rows.data() + static_cast<std::size_t>(row) * kRowBytes);
  }
}

// Blits the picture, upright, into the draw framebuffer's rectangle from (x, y), 800 by 600.
void BlitUpright(int x, int y) {
  ReadRowsFromTop(GL_BGRA, uprightRows);
  glBindTexture(GL_TEXTURE_2D, uprightColour);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kScreenWidth, kScreenHeight, GL_BGRA, GL_UNSIGNED_BYTE, uprightRows.data());
  // The upright picture's first row is its top: read from the last row down.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, uprightFramebuffer);
  glBlitFramebuffer(0, kScreenHeight, kScreenWidth, 0, x, y, x + kScreenWidth, y + kScreenHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}
}  // namespace

bool InitCompositionTarget() {
  colour = MakeColourTexture();
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kScreenWidth, kScreenHeight);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glViewport(0, 0, kScreenWidth, kScreenHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scaleProgram = BuildGlProgram("present", kScaleVertexSource, kScaleFragmentSource);
  glGenVertexArrays(1, &scaleVertexArray);
  presentUpright = SoftwareRasteriser() && InitUprightPresent();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return complete && scaleProgram != 0;
}

void ShutdownCompositionTarget() {
  if (framebuffer != 0)
    glDeleteFramebuffers(1, &framebuffer);
  if (colour != 0)
    glDeleteTextures(1, &colour);
  if (depth != 0)
    glDeleteRenderbuffers(1, &depth);
  if (scaleProgram != 0)
    glDeleteProgram(scaleProgram);
  if (scaleVertexArray != 0)
    glDeleteVertexArrays(1, &scaleVertexArray);
  if (uprightFramebuffer != 0)
    glDeleteFramebuffers(1, &uprightFramebuffer);
  if (uprightColour != 0)
    glDeleteTextures(1, &uprightColour);
  framebuffer = colour = depth = scaleProgram = scaleVertexArray = uprightFramebuffer = uprightColour = 0;
  presentUpright = false;
  heldRows = {};
  uprightRows = {};
}

void BindCompositionTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, kScreenWidth, kScreenHeight);
}

LetterboxRect FitPicture(int drawableWidth, int drawableHeight) {
  LetterboxRect rect;
  if (drawableWidth <= 0 || drawableHeight <= 0)
    return rect;
  // Compare width / height with 800 / 600 in integers.
  if (static_cast<long long>(drawableWidth) * kScreenHeight > static_cast<long long>(drawableHeight) * kScreenWidth) {
    rect.height = drawableHeight;
    rect.width = static_cast<int>(static_cast<long long>(drawableHeight) * kScreenWidth / kScreenHeight);
  } else {
    rect.width = drawableWidth;
    rect.height = static_cast<int>(static_cast<long long>(drawableWidth) * kScreenHeight / kScreenWidth);
  }
  rect.x = (drawableWidth - rect.width) / 2;
  rect.y = (drawableHeight - rect.height) / 2;
  return rect;
}

void PresentCompositionTarget(SDL_Window* window) {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  LetterboxRect rect = FitPicture(width, height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  bool fillsDrawable = rect.width == width && rect.height == height;
  if (!fillsDrawable) {
    // Black bars where the picture does not reach.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  bool sameSize = rect.width == kScreenWidth && rect.height == kScreenHeight;
  if (sameSize && presentUpright) {
    BlitUpright(rect.x, rect.y);
  } else if (sameSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, kScreenWidth, kScreenHeight, rect.x, rect.y, rect.x + kScreenWidth, rect.y + kScreenHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else if (rect.width > 0 && rect.height > 0) {
    // A textured quad: software drivers scale through a heavier program for a blit. Blending,
    // depth, culling and the scissor are off here (every pass sets its own).
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glUseProgram(scaleProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    glBindSampler(0, 0);
    glBindVertexArray(scaleVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glUseProgram(0);
  }
  SDL_GL_SwapWindow(window);
  BindCompositionTarget();
}

std::vector<std::uint8_t> ReadCompositionTarget() {
  std::vector<std::uint8_t> picture;
  ReadRowsFromTop(GL_RGBA, picture);
  return picture;
}
