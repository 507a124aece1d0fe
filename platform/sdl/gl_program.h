// Compiling and linking the renderer's GLSL 3.30 programs.
#pragma once

#include <epoxy/gl.h>

// A linked program from vertex and fragment sources, each compiled as the GLSL 3.30 version line,
// then defines ("#define NAME\n" lines shared by both), then the source; 0 (with the log on
// stderr) when either fails.
GLuint BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines = "");
