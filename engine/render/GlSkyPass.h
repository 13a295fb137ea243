#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SkyLook.h"

namespace engine {

// Fills the pixels of a camera's viewport that nothing was drawn on with a
// vertical sky gradient: the horizon colour at the horizon, blending to the
// zenith colour overhead, with what the scene's SkyLook adds: sun, clouds,
// distant mountains, stars and aurora (noise texture on unit kNoiseUnit). Only the part of the screen above
// the horizon is drawn (below it the sky is the horizon colour, which the camera cleared to; with mountains
// the whole screen, as their feet reach below the horizon), on the far plane and after the opaque world, so
// the depth test leaves only the open sky to shade; depth is not written.
class GlSkyPass {
  public:
    static constexpr int kNoiseUnit = 1;  // as the world's programs
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool Init(std::string* error);
    // Leaves depth testing on (less or equal), depth writing and face culling
    // as they were, the program unbound.
    void Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
              const glm::vec3& zenith, const SkyLook& look);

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
    std::map<std::string, int, std::less<>> _look;  // the SkyLook's uniforms
};

}  // namespace engine
