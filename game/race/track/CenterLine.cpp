/*
 * Builds a smooth curve through the track's points and answers questions about it by distance
 * along it. The constructor samples the curve once into a list ordered by distance; At, Closest
 * and TightestRadius then work on straight pieces between neighbouring samples, not on the spline
 * itself. Distances are therefore sums of chord lengths, and a value from Closest can be handed
 * straight to At.
 */
#include "game/race/track/CenterLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace game {

using engine::Vec3;

namespace {

constexpr int c_samplesPerSegment = 32;

// The floor keeps neighbouring knots at least about 0.01 apart, so coincident points do not cause
// a division by zero in CatmullRom.
float Knot(float previous, const Vec3& a, const Vec3& b) {
    return previous + std::sqrt(std::max(glm::length(b - a), 1e-4f));  // centripetal: alpha 0.5
}

// Barry and Goldman's pyramidal form of the Catmull-Rom segment between p1 and p2.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    const float t0 = 0.0f;
    const float t1 = Knot(t0, p0, p1);
    const float t2 = Knot(t1, p1, p2);
    const float t3 = Knot(t2, p2, p3);
    // Maps u from 0..1 onto the knot interval between p1 and p2, the only part of the curve used
    // here.
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const Vec3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const Vec3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const Vec3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const Vec3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

// Eases from 0 to 1 with no slope at either end, so width and bank do not kink at a track point;
// 0.25 gives about 0.156.
float Smooth(float u) {
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

engine::Quat TrackFrame::Rotation() const {
    const Vec3 x = glm::normalize(glm::cross(up, forward));
    return glm::normalize(glm::quat_cast(engine::Mat3(x, up, forward)));
}

CenterLine::CenterLine(const std::vector<TrackPoint>& points, float defaultWidth) {
    const auto widthOf = [defaultWidth](const TrackPoint& p) {
        return p.width > 0.0f ? p.width : defaultWidth;
    };
    const std::size_t count = points.size();
    _pointDistances.push_back(0.0f);
    // With fewer than two points there is no curve, just one sample and length 0, so later code
    // can rely on at least one sample.
    if (count < 2) {
        _samples.push_back({count == 1 ? points[0].position : Vec3(0.0f), 0.0f, defaultWidth, 0.0f});
        return;
    }
    float distance = 0.0f;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vec3& p1 = points[i].position;
        const Vec3& p2 = points[i + 1].position;
        // The first and last segments lack an outer neighbour, so one is made by mirroring the
        // inner point across the end point.
        const Vec3 p0 = i > 0 ? points[i - 1].position : p1 * 2.0f - p2;
        const Vec3 p3 = i + 2 < count ? points[i + 2].position : p2 * 2.0f - p1;
        // Later segments skip k = 0, which would repeat the previous segment's last sample. Three
        // points give 33 + 32 = 65 samples.
        for (int k = i == 0 ? 0 : 1; k <= c_samplesPerSegment; ++k) {
            const float u = static_cast<float>(k) / c_samplesPerSegment;
            // Segment ends use the track points themselves, so the line passes exactly through
            // them without rounding error.
            const Vec3 position =
                k == 0 ? p1 : (k == c_samplesPerSegment ? p2 : CatmullRom(p0, p1, p2, p3, u));
            if (!_samples.empty()) {
                distance += glm::length(position - _samples.back().position);
            }
            const float blend = Smooth(u);
            _samples.push_back({position, distance,
                                widthOf(points[i]) + (widthOf(points[i + 1]) - widthOf(points[i])) * blend,
                                points[i].bank + (points[i + 1].bank - points[i].bank) * blend});
        }
        // Together with the initial 0 this keeps one distance per track point, at the same index.
        _pointDistances.push_back(distance);
    }
    _length = distance;
}

TrackFrame CenterLine::At(float distance) const {
    // Interpolates linearly between the two samples around d. Width and bank are written together,
    // so a caller passes both pointers or neither.
    const auto place = [this](float d, float* width, float* bank) {
        d = std::clamp(d, 0.0f, _length);
        auto it = std::lower_bound(_samples.begin(), _samples.end(), d,
                                   [](const Sample& s, float value) { return s.distance < value; });
        // The piece needs a sample before it; at d = 0 the search finds the first one, so step to
        // the second.
        if (it == _samples.begin()) {
            it = std::next(it);
        }
        if (it == _samples.end()) {
            it = std::prev(_samples.end());
        }
        const Sample& b = *it;
        const Sample& a = *std::prev(it);
        const float span = b.distance - a.distance;
        const float u = span > 0.0f ? std::clamp((d - a.distance) / span, 0.0f, 1.0f) : 0.0f;
        if (width != nullptr) {
            *width = a.width + (b.width - a.width) * u;
            *bank = a.bank + (b.bank - a.bank) * u;
        }
        return a.position + (b.position - a.position) * u;
    };
    TrackFrame frame;
    if (_samples.size() < 2) {
        frame.position = _samples.front().position;
        frame.width = _samples.front().width;
        return frame;
    }
    float bank = 0.0f;
    frame.distance = std::clamp(distance, 0.0f, _length);
    frame.position = place(frame.distance, &frame.width, &bank);
    constexpr float c_reach = 1.0f;
    // The direction is taken across up to one unit either side, which evens out the corners
    // between samples. At the ends it becomes one-sided: distance 0 looks from 0 to 1.
    const float back = std::max(frame.distance - c_reach, 0.0f);
    const float ahead = std::min(frame.distance + c_reach, _length);
    frame.forward = glm::normalize(place(ahead, nullptr, nullptr) - place(back, nullptr, nullptr));
    // Needs a forward that is not vertical, otherwise the cross product has no length to
    // normalize.
    const Vec3 flatRight = glm::normalize(glm::cross(engine::kVecUp, frame.forward));
    const Vec3 normal = glm::normalize(glm::cross(frame.forward, flatRight));
    // The minus sign makes a positive bank lower the right side of the track.
    const engine::Quat roll = glm::angleAxis(glm::radians(-bank), frame.forward);
    frame.right = glm::normalize(roll * flatRight);
    frame.up = glm::normalize(roll * normal);
    return frame;
}

// A negative hint searches the whole line; otherwise only pieces within window of the hint are
// tried, which is cheaper and avoids jumping to another stretch that passes nearby. The result
// stays 0 if there is no piece to test.
float CenterLine::Closest(const Vec3& position, float hint, float window) const {
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0.0f;
    std::size_t first = 0;
    std::size_t last = _samples.size();
    if (hint >= 0.0f) {
        const auto by = [](const Sample& s, float value) { return s.distance < value; };
        first = static_cast<std::size_t>(
            std::lower_bound(_samples.begin(), _samples.end(), hint - window, by) - _samples.begin());
        // One sample back, so the piece that window's near edge falls inside is searched too.
        first = first > 0 ? first - 1 : 0;
        last = static_cast<std::size_t>(
            std::lower_bound(_samples.begin(), _samples.end(), hint + window, by) - _samples.begin());
        last = std::min(last + 1, _samples.size());
    }
    for (std::size_t i = first; i + 1 < last; ++i) {
        const Sample& a = _samples[i];
        const Sample& b = _samples[i + 1];
        const Vec3 ab = b.position - a.position;
        const float span = glm::dot(ab, ab);
        const float u =
            span > 0.0f ? std::clamp(glm::dot(position - a.position, ab) / span, 0.0f, 1.0f) : 0.0f;
        const Vec3 point = a.position + ab * u;
        const float squared = glm::dot(position - point, position - point);
        if (squared < best) {
            best = squared;
            bestDistance = a.distance + (b.distance - a.distance) * u;
        }
    }
    return bestDistance;
}

// Radius is arc length over turning angle: 0.1 radians across a 2 unit step gives 20. A line that
// is straight or shorter than 4 units returns the largest float and leaves where untouched.
float CenterLine::TightestRadius(float* where) const {
    constexpr float c_step = 2.0f;
    float tightest = std::numeric_limits<float>::max();
    for (float d = c_step; d + c_step <= _length; d += c_step) {
        const Vec3 a = At(d - c_step).forward;
        const Vec3 b = At(d).forward;
        // Only the heading in the x-z plane counts, so crests and dips do not register as bends.
        const glm::vec2 fa = glm::normalize(glm::vec2(a.x, a.z));
        const glm::vec2 fb = glm::normalize(glm::vec2(b.x, b.z));
        // Rounding can push the dot product just past 1, where acos would return NaN.
        const float angle = std::acos(std::clamp(glm::dot(fa, fb), -1.0f, 1.0f));
        const float radius = angle > 1e-5f ? c_step / angle : std::numeric_limits<float>::max();
        if (radius < tightest) {
            tightest = radius;
            if (where != nullptr) {
                *where = d;
            }
        }
    }
    return tightest;
}

}  // namespace game
