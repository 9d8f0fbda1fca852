#pragma once

#include <string>

#include <epoxy/gl.h>

namespace rp {

/// Compiles and links a GLSL program from its two stages; 0 with `error` saying which stage
/// failed and why. For the services that draw with GL; needs a current context.
GLuint LinkGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace rp
