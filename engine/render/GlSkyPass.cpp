// Paints the sky gradient as a single polygon, cut to the visible sky on the CPU. Draw inverts the
// camera matrix, AboveHorizon clips the screen square with it, and the vertex shader reads the
// resulting corners from a uniform array by vertex index, so there is no vertex buffer. Init has
// to succeed before Draw is called.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlSkyPass.h"

#include <GL/glcorearb.h>

#include <array>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlProgram.h"

namespace engine {

namespace {

// The triangle covers the screen; each pixel turns its clip position back into
// a world direction.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec2 uCorners[5];
out vec3 vDirection;
void main() {
    vec2 p = uCorners[gl_VertexID];
    // The ray from the near to the far plane changes linearly across the
    // screen, so the corners' rays interpolate to every pixel's.
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane: only pixels nothing was drawn on pass the depth test.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The power lifts the gradient quickly off the horizon: at up = 0.1 about 40% of the zenith colour
// is already mixed in. The clamp also keeps pow from getting a negative base, for which its result
// is undefined.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, pow(up, 0.4)), 1.0);
}
)";

// The same unprojection as in the vertex shader, so the cut agrees with the gradient. The ray is
// left unnormalised, since normalising would make its height no longer linear across the screen.
glm::vec3 RayAt(const glm::mat4& inverse, glm::vec2 p) {
    const glm::vec4 nearPoint = inverse * glm::vec4(p, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(p, 1.0f, 1.0f);
    return glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
}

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
    _corners = glGetUniformLocation(_program, "uCorners");
    // A core profile needs a vertex array bound to draw, even one without attributes.
    glGenVertexArrays(1, &_vao);
    return true;
}

std::vector<glm::vec2> GlSkyPass::AboveHorizon(const glm::mat4& inverseViewProjection) {
    // The ray's height changes linearly across the screen: cut the screen's
    // square along the line where it is level.
    const std::array<glm::vec2, 4> square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    std::vector<glm::vec2> polygon;
    for (size_t i = 0; i < square.size(); ++i) {
        const glm::vec2 a = square[i];
        const glm::vec2 b = square[(i + 1) % square.size()];
        const float upA = RayAt(inverseViewProjection, a).y;
        const float upB = RayAt(inverseViewProjection, b).y;
        if (upA >= 0.0f) {
            polygon.push_back(a);
        }
        // The signs differ here, so the divisor is not zero. With heights 3 and -1 the cut lies at
        // 3 / 4 = 0.75 of the way from a to b.
        if ((upA >= 0.0f) != (upB >= 0.0f)) {
            polygon.push_back(glm::mix(a, b, upA / (upA - upB)));
        }
    }
    return polygon;
}

void GlSkyPass::Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
                     const glm::vec3& zenith) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    const std::vector<glm::vec2> polygon = AboveHorizon(inverse);
    if (polygon.size() < 3) {
        return;  // looking down: the world's clear colour is the horizon's
    }
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLboolean culling = GL_FALSE;
    glGetBooleanv(GL_CULL_FACE, &culling);
    glDisable(GL_CULL_FACE);  // whichever way the world's views wind their faces
    glEnable(GL_DEPTH_TEST);
    // The sky's depth ties with that of a pixel cleared to the far value; a strict "less" would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(_program);
    glUniformMatrix4fv(_inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    // The count is between 3 and 5, which fits uCorners; the draw below uses the same count, so
    // stale entries are not read.
    glUniform2fv(_corners, static_cast<GLsizei>(polygon.size()), glm::value_ptr(polygon.front()));
    glUniform3fv(_horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(_zenith, 1, glm::value_ptr(zenith));
    glBindVertexArray(_vao);
    // A fan from the first corner fills the polygon because it is convex; five corners make three
    // triangles.
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(polygon.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(depthWrite);
    if (culling) {
        glEnable(GL_CULL_FACE);
    }
}

}  // namespace engine
