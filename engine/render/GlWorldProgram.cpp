// Links one of the world's programs and feeds it values, leaving out those it already holds. Use
// binds it and sends the camera, light, fog and lamps once per pass serial; SetDraw then sends
// what differs between draws. Use has to come first, because SetDraw writes to the bound program
// and takes the fog end that Use kept. Skipping works because a program keeps its uniforms while
// others are in use.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlWorldProgram.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"

namespace engine {

namespace {

// The fog end of a surface that takes no fog: far beyond any camera.
constexpr float kNoFogEnd = 1e30f;

}  // namespace

GlWorldProgram::~GlWorldProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

// Uniforms that this kind's shaders do not use get location -1, which glUniform ignores, so most
// values are sent without a check.
bool GlWorldProgram::Init(ShaderKind kind, bool dither, std::string* error, bool farSnow) {
    const std::string what = "shader (kind " + std::to_string(static_cast<int>(kind)) +
                             (dither ? ", dithered" : "") + (farSnow ? ", far" : "") + ")";
    _program = LinkGlProgram(GlShaders::Vertex(kind, dither, farSnow).c_str(),
                             GlShaders::Fragment(kind, dither, farSnow).c_str(), what, error);
    if (_program == 0) {
        return false;
    }
    auto at = [&](const char* name) { return glGetUniformLocation(_program, name); };
    _model = at("uModel");
    _view = at("uView");
    _projection = at("uProjection");
    _tint = at("uTint");
    _alpha = at("uAlpha");
    _sunDirection = at("uSunDirection");
    _sunColor = at("uSunColor");
    _ambient = at("uAmbient");
    _groundAmbient = at("uGroundAmbient");
    _fogColor = at("uFogColor");
    _fogStart = at("uFogStart");
    _fogEnd = at("uFogEnd");
    _eye = at("uEye");
    _lampCount = at("uLampCount");
    _lamps = at("uLamps");
    _lampColors = at("uLampColors");
    if (const int noise = at("uNoise"); noise >= 0) {
        glUseProgram(_program);
        glUniform1i(noise, kNoiseUnit);
        glUseProgram(0);
    }
    return true;
}

// The serial alone tells passes apart: changes to a pass under the same serial are not sent. The
// stored serial starts at 0, so the first pass needs another number.
void GlWorldProgram::Use(const RenderPass& pass, uint64_t passSerial) {
    glUseProgram(_program);
    if (passSerial == _passSerial) {
        return;
    }
    _passSerial = passSerial;
    glUniformMatrix4fv(_view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(_projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    const glm::vec3 sun = glm::normalize(pass.lighting.sunDirection);
    glUniform3fv(_sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(_sunColor, 1, glm::value_ptr(pass.lighting.sunColor));
    glUniform3fv(_ambient, 1, glm::value_ptr(pass.lighting.ambient));
    glUniform3fv(_groundAmbient, 1, glm::value_ptr(pass.lighting.groundAmbient));
    glUniform3fv(_fogColor, 1, glm::value_ptr(pass.fog.color));
    glUniform1f(_fogStart, pass.fog.start);
    // Only kept here; SetDraw sends it, as each draw may take fog or not.
    _passFogEnd = pass.fog.enabled ? pass.fog.end : kNoFogEnd;
    if (_eye >= 0) {
        glUniform3fv(_eye, 1, glm::value_ptr(pass.eye));
    }
    // Programs without lamps skip filling the arrays.
    if (_lampCount >= 0) {
        std::array<glm::vec4, kMaxLamps> lamps{};
        std::array<glm::vec3, kMaxLamps> colors{};
        // Lamps beyond kMaxLamps are dropped from the end of the pass's list.
        const int count = static_cast<int>(std::min(pass.lamps.size(), lamps.size()));
        for (int i = 0; i < count; ++i) {
            // A radius of 0 goes in as 0.01, so the shader never receives zero or less.
            lamps[i] = glm::vec4(pass.lamps[i].position, std::max(pass.lamps[i].radius, 0.01f));
            colors[i] = pass.lamps[i].color;
        }
        glUniform1i(_lampCount, count);
        if (count > 0) {
            glUniform4fv(_lamps, count, glm::value_ptr(lamps[0]));
            glUniform3fv(_lampColors, count, glm::value_ptr(colors[0]));
        }
    }
    // Forces the next SetDraw to send the fog end: this pass may have a different one even if the
    // draw's flag is unchanged.
    _lastFog = -1;
}

// The model matrix is sent for each draw without comparing, while tint, alpha and fog are compared
// with the last values sent.
void GlWorldProgram::SetDraw(const glm::mat4& model, const glm::vec4& tint, float alpha, bool fog) {
    if (tint != _lastTint) {
        glUniform4fv(_tint, 1, glm::value_ptr(tint));
        _lastTint = tint;
    }
    if (alpha != _lastAlpha) {
        glUniform1f(_alpha, alpha);
        _lastAlpha = alpha;
    }
    if (static_cast<int>(fog) != _lastFog) {
        glUniform1f(_fogEnd, fog ? _passFogEnd : kNoFogEnd);
        _lastFog = fog ? 1 : 0;
    }
    glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(model));
}

}  // namespace engine
