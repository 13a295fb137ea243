/*
 * Projects a position onto the centre line and judges from its sideways offset and height whether
 * it is on the running surface or the course. Both queries move the remembered distance that the
 * next search starts from, so an instance suits one rider, not several in turn.
 */
#include "game/race/RiderCourse.h"

#include <cmath>

#include "engine/core/MathOps.h"
#include "game/race/track/CenterLine.h"

namespace game {

std::optional<RiderCourse::Place> RiderCourse::Where(const engine::Vec3& position) {
    if (!_line) {
        return std::nullopt;
    }
    _distance = _line->Closest(position, _distance);
    const TrackFrame here = _line->At(_distance);
    Place place;
    place.distance = _distance;
    place.across = glm::dot(position - here.position, here.right);
    place.wayDown = engine::MathOps::SafeNormalize(engine::Vec3(here.forward.x, 0.0f, here.forward.z));
    const float half = here.width * 0.5f;
    place.onRunningSurface = std::abs(place.across) <= half;
    // With a width of 10 and banks of 2, the offset may reach 5 + 2 + 3 = 10 to either side.
    // Height has a lower limit alone, so a rider high in the air is still on the course.
    place.onCourse = std::abs(place.across) <= half + _edgeWidth + c_offCourseMargin &&
                     position.y >= here.Across(place.across).y - c_belowSnow;
    return place;
}

std::optional<engine::Vec3> RiderCourse::WayDownAt(const engine::Vec3& position) {
    const std::optional<Place> place = Where(position);
    if (!place || !place->onRunningSurface) {
        return std::nullopt;
    }
    return place->wayDown;
}

}  // namespace game
