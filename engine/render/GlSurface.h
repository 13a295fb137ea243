#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where an OpenGL 3.3 core context draws: a window's back buffer, or nothing
// at all for offscreen contexts (the device then draws into its own
// framebuffer object).
class GlSurface {
  public:
    virtual ~GlSurface() = default;
    virtual bool MakeCurrent() = 0;
    virtual bool HasWindow() const = 0;
    virtual glm::ivec2 Size() const = 0;
    virtual void Present() = 0;
};

}  // namespace engine
