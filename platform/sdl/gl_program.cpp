// Compiling and linking the renderer's GLSL 3.30 programs.
#include "platform/sdl/gl_program.h"

#include <cstdio>
#include <string>

namespace {
// Turns two GLSL sources into one linked program, or returns 0 with the driver's log on stderr.
// BuildGlProgram compiles both stages through CompileShader, links them and gives up its shader
// objects on success and failure alike, so the caller owns only the program. A current GL context
// is needed throughout.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log;
}

constexpr const char* kGlslVersionLine = "#version 330 core\n";

GLuint CompileShader(const char* name, GLenum kind, const char* defines, const char* source) {
  GLuint shader = glCreateShader(kind);
  // GLSL wants #version ahead of any other code, so it goes before the defines.
  const std::string text = std::string(kGlslVersionLine) + defines + source;
  const char* whole = text.c_str();
  glShaderSource(shader, 1, &whole, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::fprintf(stderr, "shader %s: %s\n", name, InfoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GLuint BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines) {
  GLuint vertex = CompileShader(name, GL_VERTEX_SHADER, defines, vertexSource);
  GLuint fragment = CompileShader(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
  // Tested only after both compiles, so one run logs the errors of both stages; the stage that did
  // compile is freed here.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0)
      glDeleteShader(vertex);
    if (fragment != 0)
      glDeleteShader(fragment);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::fprintf(stderr, "program %s: %s\n", name, InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
  }
  return program;
}
