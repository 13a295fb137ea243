#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/boot/bots/BotSkill.h"
#include "game/boot/pilot/IRiderPilot.h"

namespace controller {
class SimulatedService;
}

namespace game {

class PlayerController;
class TrackGuide;

// A bot's hands during a race: a pilot of its skill (an expert RiderPilot or a NovicePilot)
// looks at the bot's rider every frame and the bot holds and lets go of the phone's ride buttons
// to match ("button_left", "button_right", "button_jump", "button_trick"; a tap of
// "button_reset" when the pilot asks). An idle bot holds none of them. Nothing touches the
// rider itself.
class BotRide {
  public:
    BotRide(controller::SimulatedService& service, int deviceId, BotSkill skill = BotSkill::expert,
            std::uint64_t seed = 0)
        : _service(service), _deviceId(deviceId), _skill(skill), _seed(seed) {}

    int DeviceId() const { return _deviceId; }
    BotSkill Skill() const { return _skill; }

    // One frame; a missing rider or track lets go of every button. A new page on the
    // phone forgets the held buttons (the game clears them then), so they are pressed again.
    void Step(PlayerController* rider, const std::string& view, float dt);

  private:
    void Hold(const char* element, bool& held, bool wanted);
    void LetGo();
    // A pilot of the bot's skill for the rider on the guide's track; null for an idle bot.
    std::unique_ptr<IRiderPilot> MakePilot(const TrackGuide& guide) const;

    controller::SimulatedService& _service;
    int _deviceId;
    BotSkill _skill;
    std::uint64_t _seed;
    engine::Ref<PlayerController> _rider;  // the rider the pilot was made for
    const TrackGuide* _guide = nullptr;    // the track the pilot reads (it keeps its description)
    std::unique_ptr<IRiderPilot> _pilot;
    bool _left = false;
    bool _right = false;
    bool _jump = false;
    bool _trick = false;
    bool _reset = false;
    std::string _view;
};

}  // namespace game
