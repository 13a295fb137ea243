#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/rider/movement/CourseWay.h"

namespace game {

class CenterLine;

// Where a rider is on the course it races: along and across the centre line, on the running surface,
// on the snow banks beside it or off the course. The race puts one on every player's rider; the rider
// settles its board toward the way down the course while it is on the running surface, and
// RiderRescue watches whether it is still on the course.
class RiderCourse final : public engine::Component, public ICourseWay {
  public:
    // Beyond the banks' outer edge by this much, or this far below the snow of the line, is off it.
    static constexpr float c_offCourseMargin = 3.0f;
    static constexpr float c_belowSnow = 6.0f;

    struct Place {
        float distance = 0.0f;          // along the centre line
        float across = 0.0f;            // from it, positive to the right looking downhill
        engine::Vec3 wayDown{0.0f};     // flat, along the line downhill (unit)
        bool onRunningSurface = false;  // between the banks
        bool onCourse = false;          // on the running surface or its banks (or just beside them)
    };

    RiderCourse(std::shared_ptr<const CenterLine> line, float edgeWidth)
        : _line(std::move(line)), _edgeWidth(edgeWidth) {}

    // Where `position` is; none without a centre line.
    std::optional<Place> Where(const engine::Vec3& position);
    std::optional<engine::Vec3> WayDownAt(const engine::Vec3& position) override;

  private:
    std::shared_ptr<const CenterLine> _line;
    float _edgeWidth = 0.0f;
    float _distance = -1.0f;  // along the line, the last look (the search starts there)
};

}  // namespace game
