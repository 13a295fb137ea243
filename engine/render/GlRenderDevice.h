#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlSkyPass.h"
#include "engine/render/GlSurface.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// The OpenGL 3.3 core backend. Draws into the surface's window or, offscreen,
// into its own framebuffer of the requested size. Meshes are uploaded on first
// use and re-uploaded when their revision changes; buffers of destroyed meshes
// are freed at the start of the next frame.
class GlRenderDevice : public RenderDevice {
  public:
    // None (and `error` set) when the context is not usable.
    static std::unique_ptr<GlRenderDevice> Create(std::unique_ptr<GlSurface> surface, glm::ivec2 size,
                                                  std::string* error = nullptr);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    std::string_view Name() const override { return "opengl"; }
    glm::ivec2 Size() const override;
    void Resize(glm::ivec2 size) override;
    void BeginFrame() override;
    void DrawPass(const RenderPass& pass) override;
    void DrawUi(const UiDrawList& list, glm::ivec4 viewport) override;
    std::optional<Image> ReadPixels() override;
    void EndFrame() override;

    std::string RendererName() const;

  private:
    struct GpuMesh {
        uint32_t vao = 0;
        uint32_t vbo = 0;
        uint32_t ibo = 0;
        uint64_t revision = 0;
        int indexCount = 0;
    };
    struct Uniforms {
        int model, view, projection, kind, tint, alpha, dither;
        int sunDirection, sunColor, ambient, groundAmbient, fog, fogColor, fogStart, fogEnd;
    };

    GlRenderDevice(std::unique_ptr<GlSurface> surface, glm::ivec2 size);
    bool Init(std::string* error);
    void CreateTarget();
    void DestroyTarget();
    const GpuMesh* Upload(const Mesh& mesh);
    void Draw(const VisibleDraw& draw);
    void ReleaseMeshes();

    std::unique_ptr<GlSurface> _surface;
    glm::ivec2 _size;
    uint32_t _program = 0;
    Uniforms _u{};
    uint32_t _framebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _depthBuffer = 0;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unique_ptr<GlUiPass> _ui;
    std::unique_ptr<GlSkyPass> _sky;
    // Last uniform values sent, to skip redundant updates.
    int _lastKind = -1;
    glm::vec4 _lastTint{-1.0f};
    float _lastAlpha = -1.0f;
    int _lastDither = -1;
    int _lastFog = -1;
    bool _lastMirrored = false;
    bool _viewMirrored = false;  // this pass's view flips handedness
};

}  // namespace engine
