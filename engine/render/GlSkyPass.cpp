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

const char* const kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uSun;     // disc size (cosine), glow
uniform vec4 uClouds;  // colour, cover
uniform vec3 uFarRange;
uniform vec3 uNearRange;
uniform vec3 uSnowCaps;
uniform vec3 uShape;   // far and near range heights, turn of the skyline
uniform vec4 uAurora;  // colour, strength
uniform float uStars;
uniform sampler2D uNoise;
out vec4 fragColor;

// The height of a range of peaks round the horizon, from one row of the noise.
float Ridge(float around, float row, float height) {
    vec4 n = textureLod(uNoise, vec2(around, row), 0.0);
    float h = 0.5 * n.r + 0.35 * n.g + 0.15 * n.b;
    return height * h * h * 2.2;
}

void main() {
    vec3 d = normalize(vDirection);
    float up = max(d.y, 0.0);
    vec3 sky = mix(uHorizon, uZenith, pow(up, 0.4));
    float around = atan(d.x, d.z) * 0.1591549 + uShape.z;
    if (uStars > 0.0) {
        float star = textureLod(uNoise, vec2(around * 9.0, up * 2.3), 0.0).a;
        sky += vec3(star * uStars * smoothstep(0.04, 0.3, up));
    }
    if (uAurora.a > 0.0) {
        // Curtains hanging from a wavy lower edge, streaked upwards.
        float wave = textureLod(uNoise, vec2(around * 2.0, 0.71), 0.0).r;
        float above = up - (0.06 + 0.16 * wave);
        float curtain = smoothstep(-0.02, 0.0, above) * exp(-max(above, 0.0) * 5.0);
        float rays = textureLod(uNoise, vec2(around * 36.0, 0.37), 0.0).g;
        vec3 tint = mix(uAurora.rgb, vec3(0.75, 0.35, 0.95), clamp(above * 2.5, 0.0, 1.0));
        sky += tint * (curtain * (0.5 + 1.6 * rays * rays) * uAurora.a);
    }
    float toSun = dot(d, uSunDirection);
    sky += uSunColor * (uSun.y * pow(max(toSun, 0.0), 24.0) + 1.5 * smoothstep(uSun.x - 0.0003, uSun.x, toSun));
    if (uClouds.a > 0.0) {
        // A layer overhead seen in perspective, thinning out towards the horizon.
        vec2 p = d.xz / (d.y + 0.12) * 0.3 + vec2(uShape.z * 3.0, 0.0);
        vec4 c = texture(uNoise, p);
        float density = 0.65 * c.r + 0.35 * c.g;
        float cover = smoothstep(1.0 - uClouds.a, 1.3 - 0.6 * uClouds.a, density) * smoothstep(0.015, 0.2, up);
        vec3 cloud = uClouds.rgb * (0.82 + 0.3 * c.b) + uSunColor * (0.25 * pow(max(toSun, 0.0), 6.0));
        sky = mix(sky, cloud, cover * 0.92);
    }
    // Two ranges of mountains: a far one in the haze, a nearer one with snow on its tops.
    float far = uShape.x > 0.0 ? Ridge(around * 3.0, 0.13, uShape.x) : 0.0;
    float near = uShape.y > 0.0 ? Ridge(around * 2.0 + 0.37, 0.61, uShape.y) : 0.0;
    // Below the horizon (past the end of the slope) the ranges' feet sink into the haze.
    float h = d.y;
    float foot = clamp(-h * 5.0, 0.0, 1.0);
    if (h < far) {
        sky = mix(uFarRange, uHorizon, 0.25 + 0.6 * clamp(1.0 - h / far, 0.0, 1.0));
    }
    if (h < near) {
        vec4 rock = textureLod(uNoise, vec2(around * 40.0, h * 12.0), 0.0);
        float cap = step(near * (0.55 + 0.3 * rock.g) - 0.004, h);
        vec3 face = mix(uNearRange * (0.8 + 0.35 * rock.b), uSnowCaps * (0.9 + 0.1 * rock.r), cap);
        float haze = clamp(1.0 - h / near, 0.0, 1.0);
        sky = mix(face, uHorizon, 0.7 * haze * haze + 0.25 * foot);
    }
    fragColor = vec4(sky, 1.0);
}
)";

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
    for (const char* name : {"uSunDirection", "uSunColor", "uSun", "uClouds", "uFarRange", "uNearRange",
                             "uSnowCaps", "uShape", "uAurora", "uStars"}) {
        _look[name] = glGetUniformLocation(_program, name);
    }
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "uNoise"), kNoiseUnit);
    glUseProgram(0);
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
        if ((upA >= 0.0f) != (upB >= 0.0f)) {
            polygon.push_back(glm::mix(a, b, upA / (upA - upB)));
        }
    }
    return polygon;
}

void GlSkyPass::Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
                     const glm::vec3& zenith, const SkyLook& look) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    // With mountains their feet show below the horizon too: the whole screen.
    const bool ranges = look.farHeight > 0.0f || look.nearHeight > 0.0f;
    const std::vector<glm::vec2> polygon =
        ranges ? std::vector<glm::vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}} : AboveHorizon(inverse);
    if (polygon.size() < 3) {
        return;  // looking down: the world's clear colour is the horizon's
    }
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLboolean culling = GL_FALSE;
    glGetBooleanv(GL_CULL_FACE, &culling);
    glDisable(GL_CULL_FACE);  // whichever way the world's views wind their faces
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(_program);
    glUniformMatrix4fv(_inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform2fv(_corners, static_cast<GLsizei>(polygon.size()), glm::value_ptr(polygon.front()));
    glUniform3fv(_horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(_zenith, 1, glm::value_ptr(zenith));
    const glm::vec3 sun = glm::normalize(look.sunDirection);
    glUniform3fv(_look["uSunDirection"], 1, glm::value_ptr(sun));
    glUniform3fv(_look["uSunColor"], 1, glm::value_ptr(look.sunColor));
    glUniform2f(_look["uSun"], look.sunSize, look.sunGlow);
    glUniform4fv(_look["uClouds"], 1, glm::value_ptr(glm::vec4(look.cloudColor, look.cloudCover)));
    glUniform3fv(_look["uFarRange"], 1, glm::value_ptr(look.farRange));
    glUniform3fv(_look["uNearRange"], 1, glm::value_ptr(look.nearRange));
    glUniform3fv(_look["uSnowCaps"], 1, glm::value_ptr(look.snowCaps));
    glUniform3f(_look["uShape"], look.farHeight, look.nearHeight, look.skyline);
    glUniform4fv(_look["uAurora"], 1, glm::value_ptr(glm::vec4(look.auroraColor, look.aurora)));
    glUniform1f(_look["uStars"], look.stars);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(polygon.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(depthWrite);
    if (culling) {
        glEnable(GL_CULL_FACE);
    }
}

}  // namespace engine
