#pragma once

#include <array>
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
    // The part of the screen where the rays' height (unnormalised, as they interpolate) is above
    // (or below) `level`.
    static std::vector<glm::vec2> Cut(const glm::mat4& inverseViewProjection, float level, bool above);

    static constexpr int kRanges = 8;  // the mountains' bit among the look's parts

  private:
    // One program per set of the look's parts (stars, aurora, clouds, ranges: bits 0..3).
    struct Program {
        uint32_t id = 0;
        bool failed = false;
        int inverse = -1;
        int horizon = -1;
        int zenith = -1;
        int corners = -1;
        std::map<std::string, int, std::less<>> look;  // the SkyLook's uniforms
    };
    static constexpr int kAllParts = 15;
    // The program for these parts, linked on first use and bound; null when it does not link.
    const Program* Use(int parts, std::string* error);
    void DrawPart(const std::vector<glm::vec2>& polygon, int parts, const glm::vec3& horizon,
                  const glm::vec3& zenith, const SkyLook& look, const glm::mat4& inverse);

    std::array<Program, kAllParts + 1> _programs{};
    uint32_t _vao = 0;
};

}  // namespace engine
