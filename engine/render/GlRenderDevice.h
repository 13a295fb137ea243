#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlSkyPass.h"
#include "engine/render/GlSurface.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/GlWorldProgram.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// The OpenGL 3.3 core backend. Draws into the surface's window or, offscreen,
// into its own framebuffer of the requested size. Meshes are uploaded on first
// use and re-uploaded when their revision changes; buffers of destroyed meshes
// are freed at the start of the next frame.
//
// Each pixel is touched as few times as the picture allows (a clear of part of
// the target costs as much as drawing it): the frame is cleared once; a camera
// that clears only depth over an earlier camera's pixels draws into a nearer
// slice of the depth range instead; the sky is drawn after the opaque world and
// only above the horizon.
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
    void BeginFrame(const glm::vec4& clearColor) override;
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

    GlRenderDevice(std::unique_ptr<GlSurface> surface, glm::ivec2 size);
    bool Init(std::string* error);
    void CreateTarget();
    void DestroyTarget();
    void CreateNoise();
    const GpuMesh* Upload(const Mesh& mesh);
    void Draw(const RenderPass& pass, const VisibleDraw& draw);
    void DrawTranslucent(const RenderPass& pass, const VisibleDraw& draw);
    void ReleaseMeshes();
    // Clears what the pass's camera asks for and the frame's clear did not
    // cover, and sets the slice of the depth range it draws in.
    void ClearFor(const RenderPass& pass);

    std::unique_ptr<GlSurface> _surface;
    glm::ivec2 _size;
    static constexpr int kKinds = 5;
    std::array<std::array<GlWorldProgram, 2>, kKinds> _programs;  // [kind][dithered]
    GlWorldProgram _farSnow;  // opaque snow beyond GlShaders::kFarSnowFrom
    GlWorldProgram* _current = nullptr;
    uint64_t _passSerial = 0;
    struct DrawnViewport {
        glm::ivec4 rect;
        int slice;  // 0 the back half of the depth range, each next one the front half of the last
    };
    std::vector<DrawnViewport> _drawn;  // this frame's
    glm::vec4 _frameClear{0.0f};
    uint32_t _framebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _depthBuffer = 0;
    uint32_t _noise = 0;  // the snow's and the sky's noise (SnowNoise)
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unique_ptr<GlUiPass> _ui;
    std::unique_ptr<GlSkyPass> _sky;
    int _lastKind = -1;  // the fixed-function state set for this kind
    bool _lastMirrored = false;
    bool _viewMirrored = false;  // this pass's view flips handedness
};

}  // namespace engine
