// Compiles two shaders and links them into a program, returning 0 and releasing what it created
// when a step fails.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlProgram.h"

#include <GL/glcorearb.h>

namespace engine {

namespace {

bool Compile(GLuint shader, const char* source, const std::string& what, std::string* error) {
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        // Longer logs are cut to fit; the buffer stays null-terminated.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        if (error != nullptr) {
            *error = what + " compile failed: " + log;
        }
        return false;
    }
    return true;
}

}  // namespace

uint32_t LinkGlProgram(const char* vertex, const char* fragment, const std::string& what,
                       std::string* error) {
    const GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
    GLuint program = 0;
    // The fragment shader is compiled only if the vertex shader succeeded, so `error` describes
    // the first failure.
    if (Compile(vs, vertex, what, error) && Compile(fs, fragment, what, error)) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked == GL_FALSE) {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof(log), nullptr, log);
            if (error != nullptr) {
                *error = what + " link failed: " + log;
            }
            // The log is read before this, as it goes with the program.
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Runs on success and failure alike. Shaders attached to a linked program are only marked here
    // and are freed along with it; unattached ones go at once.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

}  // namespace engine
