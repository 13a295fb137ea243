#include "game/race/RiderRescue.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/race/RiderCourse.h"
#include "game/rider/PlayerController.h"

namespace game {

void RiderRescue::Awake() {
    _rider = GetComponent<PlayerController>();
    _course = GetComponent<RiderCourse>();
}

bool RiderRescue::OnCourse(const PlayerController& rider) {
    RiderCourse* course = _course.Get();
    const std::optional<RiderCourse::Place> place =
        course ? course->Where(rider.GetTransform().Position()) : std::nullopt;
    return !place || place->onCourse;
}

void RiderRescue::Rescue(PlayerController& rider, const char* why) {
    engine::Log::Info("Rider '" + rider.Name() + "' " + why + ": back to its last checkpoint");
    _slowTime = 0.0f;
    _offTime = 0.0f;
    _beenOn = false;
    ++_rescues;
    rider.ResetPosition(true);
}

void RiderRescue::Update(float dt) {
    PlayerController* rider = _rider.Get();
    if (rider == nullptr) {
        return;
    }
    const bool racing =
        !rider->MovementDisabed() && !rider->Seated() && !rider->HasFailedLanding() && !rider->IsKinematic();
    if (!racing) {
        _slowTime = 0.0f;
        _offTime = 0.0f;
        // Set down again (a lift, a reset): it counts as off the course only once it has been on it.
        _beenOn = _beenOn && !rider->MovementDisabed();
        return;
    }
    const bool on = OnCourse(*rider);
    _beenOn = _beenOn || on;
    _offTime = !on && _beenOn ? _offTime + dt : 0.0f;
    const bool slow = glm::length(rider->GetDirectionalSpeed()) < c_stuckSpeed;
    _slowTime = slow && on ? _slowTime + dt : 0.0f;
    if (_offTime >= c_offCourseTime) {
        Rescue(*rider, "left the course");
    } else if (_slowTime >= c_stuckTime) {
        Rescue(*rider, "is stuck");
    }
}

}  // namespace game
