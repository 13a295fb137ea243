#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlSkyPass.h"

#include <GL/glcorearb.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlProgram.h"

namespace engine {

namespace {

// The triangle covers the screen; each pixel turns its clip position back into
// a world direction.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = clamp(direction.y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, pow(up, 0.4)), 1.0);
}
)";

}  // namespace

GlSkyPass::~GlSkyPass() {
    if (_vao != 0) {
        glDeleteVertexArrays(1, &_vao);
    }
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

bool GlSkyPass::Init(std::string* error) {
    _program = LinkGlProgram(kSkyVertex, kSkyFragment, "sky", error);
    if (_program == 0) {
        return false;
    }
    _inverse = glGetUniformLocation(_program, "uInverseViewProjection");
    _horizon = glGetUniformLocation(_program, "uHorizon");
    _zenith = glGetUniformLocation(_program, "uZenith");
    glGenVertexArrays(1, &_vao);
    return true;
}

void GlSkyPass::Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
                     const glm::vec3& zenith) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    GLboolean depthTest = GL_FALSE;
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_TEST, &depthTest);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(_program);
    glUniformMatrix4fv(_inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(_zenith, 1, glm::value_ptr(zenith));
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(depthWrite);
}

}  // namespace engine
