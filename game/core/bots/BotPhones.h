#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/bots/BotBrain.h"

namespace controller {
class SimulatedService;
}

namespace game {

// Simulated phones that play the game: each is an account device of the
// simulated service (the same player on every run) with its own BotBrain.
class BotPhones final : public engine::Component {
  public:
    static constexpr int c_maxBots = 16;

    // The service must outlive the component.
    BotPhones(controller::SimulatedService& service, int count, uint64_t seed, std::string modeName);

    const std::vector<BotBrain>& Bots() const { return _bots; }
    // "Bot 1", "Bot 2", ...
    static std::string Nickname(int index);

    void Awake() override;
    void Update(float dt) override;

  private:
    controller::SimulatedService& _service;
    int _count;
    uint64_t _seed;
    std::string _modeName;
    std::vector<BotBrain> _bots;
};

}  // namespace game
