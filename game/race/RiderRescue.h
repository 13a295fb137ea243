#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;
class RiderCourse;

// Puts a player's rider back at its last checkpoint (the rider's own reset, with its transition)
// when it cannot go on by itself: stuck on the course (slower than c_stuckSpeed for c_stuckTime)
// or gone off it (beyond the snow banks, or fallen below the snow, for c_offCourseTime). It only
// watches while the rider races: movement enabled, not seated, not lying after a fall. Off the
// course counts only once the rider has been on it since it last started moving (a lift may set
// riders down beside the run). Where the course is comes from the rider's RiderCourse; without one
// only being stuck counts.
//
//   rider.GetGameObject().AddComponent<RiderCourse>(guide->line, guide->description.edgeWidth);
//   rider.GetGameObject().AddComponent<RiderRescue>();
class RiderRescue final : public engine::Component {
  public:
    static constexpr float c_stuckSpeed = 2.0f / 3.6f;  // m/s (2 km/h)
    static constexpr float c_stuckTime = 3.0f;
    static constexpr float c_offCourseTime = 1.0f;

    // Rescues so far (tests, reports).
    int Rescues() const { return _rescues; }

    void Awake() override;
    void Update(float dt) override;

  private:
    // Whether the rider is on the running surface or its banks.
    bool OnCourse(const PlayerController& rider);
    void Rescue(PlayerController& rider, const char* why);

    engine::Ref<PlayerController> _rider;
    engine::Ref<RiderCourse> _course;
    float _slowTime = 0.0f;
    float _offTime = 0.0f;
    bool _beenOn = false;
    int _rescues = 0;
};

}  // namespace game
