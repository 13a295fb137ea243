#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// Fills a camera's viewport with a vertical sky gradient: the horizon colour
// at and below the horizon, blending to the zenith colour overhead. One
// full-screen triangle per camera; depth is left untouched.
class GlSkyPass {
  public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool Init(std::string* error);
    // Leaves depth testing and writing as they were, the program unbound.
    void Draw(const glm::mat4& projection, const glm::mat4& view, const glm::vec3& horizon,
              const glm::vec3& zenith);

  private:
    uint32_t _program = 0;
    uint32_t _vao = 0;
    int _inverse = -1;
    int _horizon = -1;
    int _zenith = -1;
};

}  // namespace engine
