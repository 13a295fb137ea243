#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Named numbers and colours for a material or for one renderer (per-renderer
// values override the material's without copying the material). Small flat
// lists: a handful of entries at most.
class MaterialValues {
  public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const glm::vec4& value);
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<glm::vec4> FindColor(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return FindFloat(name).value_or(fallback);
    }
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback) const {
        return FindColor(name).value_or(fallback);
    }
    bool IsEmpty() const { return _floats.empty() && _colors.empty(); }
    void Clear();

  private:
    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, glm::vec4>> _colors;
};

}  // namespace engine
