#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Fills the pixels of a camera's viewport that nothing was drawn on with a
// vertical sky gradient: the horizon colour at the horizon, blending to the
// zenith colour overhead. Only the part of the screen above the horizon is
// drawn (below it the sky is the horizon colour, which the camera cleared
// to), on the far plane and after the opaque world, so the depth test leaves
// only the open sky to shade; depth is not written.
class GlSkyPass {
  public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool Init(std::string* error);
    // Leaves depth testing on (less or equal), depth writing and face culling
    // as they were, the program unbound.
    void Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
              const glm::vec3& zenith);

    // The part of the screen (normalised device coordinates, a convex polygon
    // of up to five corners) where rays through the view go level or up;
    // fewer than three corners when none do.
    static std::vector<glm::vec2> AboveHorizon(const glm::mat4& inverseViewProjection);

  private:
    uint32_t _program = 0;
    uint32_t _vao = 0;
    int _inverse = -1;
    int _horizon = -1;
    int _zenith = -1;
    int _corners = -1;
};

}  // namespace engine
