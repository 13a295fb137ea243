/*
 * Turns what a pilot wants into presses and releases on one simulated phone. Each Step drops the
 * held buttons when the page changes, makes sure the pilot matches the current rider and track,
 * lets it look, and then compares its wishes with the five held flags.
 */
#include "game/boot/bots/BotRide.h"

#include "controller/simulated/SimulatedService.h"
#include "game/boot/pilot/NovicePilot.h"
#include "game/boot/pilot/RiderPilot.h"
#include "game/core/ControllerIds.h"
#include "game/race/TrackGuide.h"
#include "game/rider/PlayerController.h"

namespace game {

namespace {
// Steering below this stays straight (the phone's steering is on or off).
constexpr float c_steerDeadZone = 0.25f;
}  // namespace

// Sends a message only when the wanted state differs from the flag, so a button held for 60 frames
// costs one press and one release.
void BotRide::Hold(const char* element, bool& held, bool wanted) {
    if (held == wanted) {
        return;
    }
    held = wanted;
    if (wanted) {
        _service.Press(_deviceId, element);
    } else {
        _service.Release(_deviceId, element);
    }
}

void BotRide::LetGo() {
    Hold(ControllerIds::c_btnLeft, _left, false);
    Hold(ControllerIds::c_btnRight, _right, false);
    Hold(ControllerIds::c_btnJump, _jump, false);
    Hold(ControllerIds::c_btnTrick, _trick, false);
    Hold(ControllerIds::c_btnReset, _reset, false);
}

std::unique_ptr<IRiderPilot> BotRide::MakePilot(const TrackGuide& guide) const {
    const auto route = static_cast<std::uint32_t>(_deviceId);
    switch (_skill) {
        case BotSkill::novice:
            return std::make_unique<NovicePilot>(guide.line, guide.description, route, _seed);
        case BotSkill::idle:
            return nullptr;
        case BotSkill::expert:
            break;
    }
    return std::make_unique<RiderPilot>(guide.line, guide.description, route);
}

void BotRide::Step(PlayerController* rider, const std::string& view, float dt) {
    if (view != _view) {
        _view = view;
        LetGo();
    }
    const TrackGuide* guide = TrackGuide::Current();
    if (rider == nullptr || guide == nullptr || !guide->line || _skill == BotSkill::idle) {
        // The pilot goes together with the rider and guide it was made for, so the next race
        // starts with a new one.
        _pilot.reset();
        _rider = nullptr;
        _guide = nullptr;
        LetGo();
        return;
    }
    // A different rider or track needs a new pilot, since the old one was built from the previous
    // guide's line and description.
    if (_rider.Get() != rider || _guide != guide || !_pilot) {
        _pilot = MakePilot(*guide);
        _rider = rider;
        _guide = guide;
    }
    _pilot->Look(*rider, dt);
    const float turn = _pilot->GetHorizontalInput();
    // A turn of -0.3 holds left and 0.3 holds right; exactly 0.25 either way holds neither.
    Hold(ControllerIds::c_btnLeft, _left, turn < -c_steerDeadZone);
    Hold(ControllerIds::c_btnRight, _right, turn > c_steerDeadZone);
    Hold(ControllerIds::c_btnJump, _jump, _pilot->GetJumpInput());
    Hold(ControllerIds::c_btnTrick, _trick, _pilot->GetTrickInput());
    Hold(ControllerIds::c_btnReset, _reset, _pilot->WantsReset());
}

}  // namespace game
