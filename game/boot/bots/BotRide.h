#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/boot/pilot/RiderPilot.h"

namespace controller {
class SimulatedService;
}

namespace game {

class PlayerController;
class TrackGuide;

// A bot's hands during a race: a RiderPilot looks at the bot's rider every frame and
// the bot holds and lets go of the phone's ride buttons to match ("button_left",
// "button_right", "button_jump", "button_trick"; a tap of "button_reset" when stuck).
// Nothing touches the rider itself.
class BotRide {
  public:
    BotRide(controller::SimulatedService& service, int deviceId) : _service(service), _deviceId(deviceId) {}

    int DeviceId() const { return _deviceId; }

    // One frame; a missing rider or track lets go of every button. A new page on the
    // phone forgets the held buttons (the game clears them then), so they are pressed again.
    void Step(PlayerController* rider, const std::string& view, float dt);

  private:
    void Hold(const char* element, bool& held, bool wanted);
    void LetGo();

    controller::SimulatedService& _service;
    int _deviceId;
    engine::Ref<PlayerController> _rider;  // the rider the pilot was made for
    const TrackGuide* _guide = nullptr;    // the track the pilot reads (it keeps its description)
    std::optional<RiderPilot> _pilot;
    bool _left = false;
    bool _right = false;
    bool _jump = false;
    bool _trick = false;
    bool _reset = false;
    std::string _view;
};

}  // namespace game
