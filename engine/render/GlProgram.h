#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Compiles and links a vertex and fragment shader pair; 0 (and `error` set,
// prefixed with `what`) when either fails. Needs a current context.
uint32_t LinkGlProgram(const char* vertex, const char* fragment, const std::string& what, std::string* error);

}  // namespace engine
