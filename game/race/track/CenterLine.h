#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "game/race/track/TrackDescription.h"

namespace game {

// Where the track runs at one distance along its centre line.
struct TrackFrame {
    engine::Vec3 position{0.0f};             // on the snow, in the middle
    engine::Vec3 forward{0.0f, 0.0f, 1.0f};  // downhill along the line (with the slope)
    engine::Vec3 right{1.0f, 0.0f, 0.0f};    // across the surface (with the bank)
    engine::Vec3 up{0.0f, 1.0f, 0.0f};       // surface normal
    float width = 0.0f;
    float distance = 0.0f;

    engine::Vec3 Across(float offset, float height = 0.0f) const {
        return position + right * offset + up * height;
    }
    // Facing downhill, standing on the surface.
    engine::Quat Rotation() const;
};

// A smooth line through the control points (a centripetal Catmull-Rom spline), measured by distance, with
// width and bank blended between the points.
class CenterLine {
  public:
    // points: at least two, none closer than 0.5 m to the next.
    CenterLine(const std::vector<TrackPoint>& points, float defaultWidth);

    float Length() const { return _length; }
    // The frame at a distance (clamped to 0..Length).
    TrackFrame At(float distance) const;
    // The distance along the line of the line point nearest to position. With a hint (a distance from the
    // last call, say), only the part of the line within `window` metres of it is searched.
    float Closest(const engine::Vec3& position, float hint = -1.0f, float window = 40.0f) const;
    // Distance along the line of each control point.
    const std::vector<float>& PointDistances() const { return _pointDistances; }
    // The smallest turn radius (flat), and the distance where it occurs.
    float TightestRadius(float* where = nullptr) const;

  private:
    struct Sample {
        engine::Vec3 position;
        float distance;
        float width;
        float bank;
    };
    std::vector<Sample> _samples;
    std::vector<float> _pointDistances;
    float _length = 0.0f;
};

}  // namespace game
