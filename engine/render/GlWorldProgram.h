#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// One of the world's shader programs (a material kind with or without the
// ordered dither) with its uniform locations and the values it last received,
// so redundant uploads are skipped. A pass's camera, light and fog reach each
// program the first time it draws in that pass.
class GlWorldProgram {
  public:
    // The texture unit the snow's noise is bound to (the interface uses unit 0).
    static constexpr int kNoiseUnit = 1;

    GlWorldProgram() = default;
    ~GlWorldProgram();
    GlWorldProgram(const GlWorldProgram&) = delete;
    GlWorldProgram& operator=(const GlWorldProgram&) = delete;

    bool Init(ShaderKind kind, bool dither, std::string* error, bool farSnow = false);

    // Binds the program and brings the pass's values up to date.
    void Use(const RenderPass& pass, uint64_t passSerial);
    // The per-draw values (the program must be in use).
    void SetDraw(const glm::mat4& model, const glm::vec4& tint, float alpha, bool fog);

  private:
    uint32_t _program = 0;
    int _model = -1, _view = -1, _projection = -1, _tint = -1, _alpha = -1;
    int _sunDirection = -1, _sunColor = -1, _ambient = -1, _groundAmbient = -1;
    int _fogColor = -1, _fogStart = -1, _fogEnd = -1;
    int _eye = -1, _lampCount = -1, _lamps = -1, _lampColors = -1;
    uint64_t _passSerial = 0;
    float _passFogEnd = 0.0f;
    glm::vec4 _lastTint{-1.0f};
    float _lastAlpha = -1.0f;
    int _lastFog = -1;
};

}  // namespace engine
