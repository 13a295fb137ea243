#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/SceneLighting.h"

namespace engine {

// The sun: light travels along its object's forward (+Z), with hemisphere
// ambient light. The first enabled
// light of the live scenes lights the frame; without one, RenderSettings'
// lighting does.
class DirectionalLight : public Component {
  public:
    const glm::vec3& Color() const { return _color; }
    void SetColor(const glm::vec3& color) { _color = color; }
    const glm::vec3& Ambient() const { return _ambient; }
    void SetAmbient(const glm::vec3& ambient) { _ambient = ambient; }
    // Ambient light from below (snow bounces some back up).
    const glm::vec3& GroundAmbient() const { return _groundAmbient; }
    void SetGroundAmbient(const glm::vec3& ambient) { _groundAmbient = ambient; }

    SceneLighting Lighting() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 _color = SceneLighting{}.sunColor;
    glm::vec3 _ambient = SceneLighting{}.ambient;
    glm::vec3 _groundAmbient = SceneLighting{}.groundAmbient;
};

}  // namespace engine
