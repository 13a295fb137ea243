// Fills the open sky by drawing one or two convex polygons on the far plane and shading each pixel
// from its view ray. Draw turns the look into a bit set of parts, cuts the screen by ray height
// and hands each piece to DrawPart. That asks Use for the program compiled with just those parts,
// sets its uniforms and draws. Programs are linked on first need and kept in a table indexed by
// the bit set, so later frames reuse them. Init has to succeed before Draw, because it makes the
// vertex array that the draw call needs.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlSkyPass.h"

#include <GL/glcorearb.h>

#include <algorithm>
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

// The look's parts are compiled in only where the look has them (STARS, AURORA, CLOUDS, RANGES): llvmpipe
// shades both sides of a branch, so a part left out by a uniform would still cost its look-ups.
const char* const kSkyFragment = R"(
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
#if STARS
    {
        float star = textureLod(uNoise, vec2(around * 9.0, up * 2.3), 0.0).a;
        sky += vec3(star * uStars * smoothstep(0.04, 0.3, up));
    }
#endif
#if AURORA
    {
        // Curtains hanging from a wavy lower edge, streaked upwards.
        float wave = textureLod(uNoise, vec2(around * 2.0, 0.71), 0.0).r;
        float above = up - (0.06 + 0.16 * wave);
        float curtain = smoothstep(-0.02, 0.0, above) * exp(-max(above, 0.0) * 5.0);
        float rays = textureLod(uNoise, vec2(around * 36.0, 0.37), 0.0).g;
        vec3 tint = mix(uAurora.rgb, vec3(0.75, 0.35, 0.95), clamp(above * 2.5, 0.0, 1.0));
        sky += tint * (curtain * (0.5 + 1.6 * rays * rays) * uAurora.a);
    }
#endif
    float toSun = dot(d, uSunDirection);
    sky += uSunColor * (uSun.y * pow(max(toSun, 0.0), 24.0) + 1.5 * smoothstep(uSun.x - 0.0003, uSun.x, toSun));
#if CLOUDS
    {
        // A layer overhead seen in perspective, thinning out towards the horizon.
        vec2 p = d.xz / (d.y + 0.12) * 0.3 + vec2(uShape.z * 3.0, 0.0);
        vec4 c = texture(uNoise, p);
        float density = 0.65 * c.r + 0.35 * c.g;
        float cover = smoothstep(1.0 - uClouds.a, 1.3 - 0.6 * uClouds.a, density) * smoothstep(0.015, 0.2, up);
        vec3 cloud = uClouds.rgb * (0.82 + 0.3 * c.b) + uSunColor * (0.25 * pow(max(toSun, 0.0), 6.0));
        sky = mix(sky, cloud, cover * 0.92);
    }
#endif
#if RANGES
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
#endif
    fragColor = vec4(sky, 1.0);
}
)";

// GLSL wants the version line before anything else, so the fragment source has none and this text
// goes in front of it. Each name is defined as 1 or 0, so the source's #if tests never meet an
// undefined name. Parts 5, for example, gives STARS 1, AURORA 0, CLOUDS 1, RANGES 0.
std::string SkyPrelude(int parts) {
    std::string prelude = "#version 330 core\n";
    // A name's place here is its bit number in PartsOf; the two have to change together.
    const char* const names[] = {"STARS", "AURORA", "CLOUDS", "RANGES"};
    for (int bit = 0; bit < 4; ++bit) {
        prelude += std::string("#define ") + names[bit] + ((parts >> bit) & 1 ? " 1\n" : " 0\n");
    }
    return prelude;
}

int PartsOf(const SkyLook& look) {
    const bool ranges = look.farHeight > 0.0f || look.nearHeight > 0.0f;
    return (look.stars > 0.0f ? 1 : 0) | (look.aurora > 0.0f ? 2 : 0) | (look.cloudCover > 0.0f ? 4 : 0) |
           (ranges ? GlSkyPass::kRanges : 0);
}

// The same sum as in the vertex shader, so the cut made here agrees with the rays the pixels get.
// The ray is left unnormalised on purpose: its height then changes linearly across the screen,
// which Cut relies on to find its crossing points.
glm::vec3 RayAt(const glm::mat4& inverse, glm::vec2 p) {
    const glm::vec4 nearPoint = inverse * glm::vec4(p, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(p, 1.0f, 1.0f);
    return glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
}

}  // namespace

// Needs the context the objects were made in to be current. Entries no look ever asked for, or
// that failed to link, still have id 0 and are passed over.
GlSkyPass::~GlSkyPass() {
    if (_vao != 0) {
        glDeleteVertexArrays(1, &_vao);
    }
    for (const Program& program : _programs) {
        if (program.id != 0) {
            glDeleteProgram(program.id);
        }
    }
}

bool GlSkyPass::Init(std::string* error) {
    // Every part in, so a shader fault shows at start-up; the others are linked when a look first needs them.
    if (Use(kAllParts, error) == nullptr) {
        return false;
    }
    // Use leaves its program bound, so it is unbound again here.
    glUseProgram(0);
    // The array holds no attributes: the corners come from a uniform, picked by gl_VertexID. A
    // core context still refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &_vao);
    return true;
}

// A failed link is remembered, so a broken variant is tried once and not again each frame; later
// calls return null and leave `error` as it was. The pointer returned goes into the pass's own
// table, so it stays good for as long as the pass lives.
const GlSkyPass::Program* GlSkyPass::Use(int parts, std::string* error) {
    Program& program = _programs[static_cast<size_t>(parts)];
    if (program.id == 0 && !program.failed) {
        const std::string fragment = SkyPrelude(parts) + kSkyFragment;
        program.id = LinkGlProgram(kSkyVertex, fragment.c_str(), "sky", error);
        program.failed = program.id == 0;
        if (program.id != 0) {
            program.inverse = glGetUniformLocation(program.id, "uInverseViewProjection");
            program.horizon = glGetUniformLocation(program.id, "uHorizon");
            program.zenith = glGetUniformLocation(program.id, "uZenith");
            program.corners = glGetUniformLocation(program.id, "uCorners");
            // Names that a variant compiles out get location -1, which glUniform ignores. DrawPart
            // can therefore set every value without asking which parts are in, and its `at`
            // look-ups find an entry for each name.
            for (const char* name : {"uSunDirection", "uSunColor", "uSun", "uClouds", "uFarRange",
                                     "uNearRange", "uSnowCaps", "uShape", "uAurora", "uStars"}) {
                program.look[name] = glGetUniformLocation(program.id, name);
            }
            // A sampler's unit is stored in the program, so setting it once after linking is
            // enough, but the program has to be bound for that.
            glUseProgram(program.id);
            glUniform1i(glGetUniformLocation(program.id, "uNoise"), kNoiseUnit);
        }
    }
    if (program.id == 0) {
        return nullptr;
    }
    glUseProgram(program.id);
    return &program;
}

// Level 0 is the horizon: a ray with height 0 runs level.
std::vector<glm::vec2> GlSkyPass::AboveHorizon(const glm::mat4& inverseViewProjection) {
    return Cut(inverseViewProjection, 0.0f, true);
}

// Walks the square's edges, keeping each corner on the wanted side and adding a point where an
// edge crosses the level. One corner cut off leaves three corners and two crossings, five in all,
// the size of uCorners in the shader. The order round the square is kept, so the result can be
// drawn as a fan; it is empty when no corner is on the wanted side.
std::vector<glm::vec2> GlSkyPass::Cut(const glm::mat4& inverseViewProjection, float level, bool above) {
    // The ray's height changes linearly across the screen: cut the screen's
    // square along the line where it is at the level.
    const std::array<glm::vec2, 4> square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    std::vector<glm::vec2> polygon;
    // Flipping the sign lets one test serve both sides. A corner exactly at the level counts as
    // inside for either.
    const float side = above ? 1.0f : -1.0f;
    for (size_t i = 0; i < square.size(); ++i) {
        const glm::vec2 a = square[i];
        const glm::vec2 b = square[(i + 1) % square.size()];
        const float upA = side * (RayAt(inverseViewProjection, a).y - level);
        const float upB = side * (RayAt(inverseViewProjection, b).y - level);
        if (upA >= 0.0f) {
            polygon.push_back(a);
        }
        if ((upA >= 0.0f) != (upB >= 0.0f)) {
            // With upA = 3 and upB = -1 the crossing lies 3 / 4 of the way from a to b. The two
            // differ in sign here, so the divisor cannot be zero.
            polygon.push_back(glm::mix(a, b, upA / (upA - upB)));
        }
    }
    return polygon;
}

void GlSkyPass::Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
                     const glm::vec3& zenith, const SkyLook& look) {
    const glm::mat4 inverse = glm::inverse(projection * view);
    const int parts = PartsOf(look);
    if ((parts & kRanges) == 0) {
        DrawPart(AboveHorizon(inverse), parts, horizon, zenith, look, inverse);
        return;
    }
    // The mountains' feet show below the horizon too, so the ranges' program covers the screen up to the
    // tallest peak; above it (where every ray is steeper than the peaks: the rays are at most as long as
    // the corners') the program without them.
    float longest = 0.0f;
    for (const glm::vec2& corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        longest = std::max(longest, glm::length(RayAt(inverse, corner)));
    }
    // The fragment shader compares the height of the normalised ray, while Cut works on the
    // unnormalised one, hence the factor. With a height of 0.1 and a longest ray of 2 the cut is
    // at 0.2; a ray of length 1.5 there has a normalised height of 0.133, already over 0.1.
    const float peaks = std::max(look.farHeight, look.nearHeight) * longest;
    // Both cuts use the same level and edges, so they share their crossing points and the two
    // pieces meet along one line.
    DrawPart(Cut(inverse, peaks, false), parts, horizon, zenith, look, inverse);
    DrawPart(Cut(inverse, peaks, true), parts & ~kRanges, horizon, zenith, look, inverse);
}

// Either piece of a cut may be empty, so a short polygon is normal here. The noise texture has to
// be bound to its unit by the caller, as this only binds the program and the vertex array.
void GlSkyPass::DrawPart(const std::vector<glm::vec2>& polygon, int parts, const glm::vec3& horizon,
                         const glm::vec3& zenith, const SkyLook& look, const glm::mat4& inverse) {
    if (polygon.size() < 3) {
        return;  // looking down: the world's clear colour is the horizon's
    }
    const Program* program = Use(parts, nullptr);
    if (program == nullptr) {
        return;  // the variant did not link (logged by the linker); the clear colour stays
    }
    // Asked for before anything is changed, so both can be put back after the draw.
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLboolean culling = GL_FALSE;
    glGetBooleanv(GL_CULL_FACE, &culling);
    glDisable(GL_CULL_FACE);  // whichever way the world's views wind their faces
    glEnable(GL_DEPTH_TEST);
    // The polygon lies at depth 1, the value a depth buffer is cleared to by default; a strict
    // less-than would reject it on the open sky too.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(program->inverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform2fv(program->corners, static_cast<GLsizei>(polygon.size()), glm::value_ptr(polygon.front()));
    glUniform3fv(program->horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(program->zenith, 1, glm::value_ptr(zenith));
    // The shader compares this direction's dot product with the cosine in uSun, which is only
    // right for unit length. The look's direction must not be zero, as it could not be normalised.
    const glm::vec3 sun = glm::normalize(look.sunDirection);
    glUniform3fv(program->look.at("uSunDirection"), 1, glm::value_ptr(sun));
    glUniform3fv(program->look.at("uSunColor"), 1, glm::value_ptr(look.sunColor));
    glUniform2f(program->look.at("uSun"), look.sunSize, look.sunGlow);
    glUniform4fv(program->look.at("uClouds"), 1, glm::value_ptr(glm::vec4(look.cloudColor, look.cloudCover)));
    glUniform3fv(program->look.at("uFarRange"), 1, glm::value_ptr(look.farRange));
    glUniform3fv(program->look.at("uNearRange"), 1, glm::value_ptr(look.nearRange));
    glUniform3fv(program->look.at("uSnowCaps"), 1, glm::value_ptr(look.snowCaps));
    // The skyline value is added to the angle by which stars, aurora and ranges are looked up and
    // also slides the clouds, so all of them shift when it changes.
    glUniform3f(program->look.at("uShape"), look.farHeight, look.nearHeight, look.skyline);
    glUniform4fv(program->look.at("uAurora"), 1, glm::value_ptr(glm::vec4(look.auroraColor, look.aurora)));
    glUniform1f(program->look.at("uStars"), look.stars);
    glBindVertexArray(_vao);
    // A fan of n corners makes n - 2 triangles: five corners, three triangles.
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(polygon.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(depthWrite);
    if (culling) {
        glEnable(GL_CULL_FACE);
    }
}

}  // namespace engine
