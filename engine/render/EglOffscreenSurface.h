#pragma once

#include <memory>
#include <string>

#include "engine/render/GlSurface.h"

namespace engine {

// An OpenGL 3.3 core context without any display: EGL on Mesa's surfaceless
// platform (llvmpipe when there is no GPU). Used by --offscreen runs, tests
// and benchmarks.
class EglOffscreenSurface : public GlSurface {
  public:
    // None when this machine cannot make such a context; `error` says why.
    static std::unique_ptr<EglOffscreenSurface> Create(glm::ivec2 size, std::string* error = nullptr);
    ~EglOffscreenSurface() override;
    EglOffscreenSurface(const EglOffscreenSurface&) = delete;
    EglOffscreenSurface& operator=(const EglOffscreenSurface&) = delete;

    bool MakeCurrent() override;
    bool HasWindow() const override { return false; }
    glm::ivec2 Size() const override { return _size; }
    void Present() override {}

  private:
    EglOffscreenSurface() = default;
    void* _display = nullptr;
    void* _context = nullptr;
    glm::ivec2 _size{0};
};

}  // namespace engine
