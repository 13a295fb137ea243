#pragma once

#include <algorithm>
#include <cmath>
#include "engine/ui/UiPart.h"

namespace engine {

// Multiplies the opacity of everything drawn by its object and descendants;
// groups inside groups multiply again. While disabled it has no effect.
class OpacityGroup : public UiPart {
  public:
    OpacityGroup() : UiPart(Kind::OpacityGroup) {}
    float Alpha() const { return _alpha; }
    // Clamped to 0..1; not a number counts as 0.
    void SetAlpha(float alpha) { _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f; }

  private:
    float _alpha = 1.0f;
};

}  // namespace engine
