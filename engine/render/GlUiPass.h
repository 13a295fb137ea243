#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

// The OpenGL side of UI drawing: its own two small programs (textured, and flat
// colour for untextured batches; opaque batches drawn without blending), one streamed vertex
// buffer refilled per list, and the textures the lists use (uploaded on first
// use and when their revision changes). Needs the backend's context current.
class GlUiPass {
  public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string* error);
    // Frees the GPU copies of destroyed textures.
    void ReleaseTextures();
    // Leaves blending off, depth writes on, culling on, the program unbound.
    void Draw(const UiDrawList& list, glm::ivec4 viewport);

  private:
    struct GpuTexture {
        uint32_t name = 0;
        uint64_t revision = 0;
    };
    uint32_t Upload(const Texture& texture);

    uint32_t _program = 0;
    int _transform = -1;
    uint32_t _flatProgram = 0;  // untextured batches: the vertex colour alone
    int _flatTransform = -1;
    int _sampler = -1;
    uint32_t _vao = 0;
    uint32_t _vbo = 0;
    uint32_t _ibo = 0;
    std::unordered_map<uint64_t, GpuTexture> _textures;
};

}  // namespace engine
