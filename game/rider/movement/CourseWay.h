#pragma once

#include <optional>

#include "engine/core/MathTypes.h"

namespace game {

// What a rider is told of the course it races, by a component on its object (the race's RiderCourse):
// the way down the course at a place on its running surface. A board left alone settles toward it
// there, and toward the fall line of the snow elsewhere or without one.
class ICourseWay {
  public:
    virtual ~ICourseWay() = default;
    // Flat and unit, along the course downhill; none off the running surface.
    virtual std::optional<engine::Vec3> WayDownAt(const engine::Vec3& position) = 0;
};

}  // namespace game
