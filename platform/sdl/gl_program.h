// Compiling and linking the renderer's GLSL 3.30 programs.
#pragma once

#include <epoxy/gl.h>

// A linked program from vertex and fragment sources; 0 (with the log on stderr) when either fails.
GLuint BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
