#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/boot/bots/BotBrain.h"
#include "game/boot/bots/BotRide.h"

namespace controller {
class SimulatedService;
}

namespace game {

// Simulated phones that play the game: each is an account device of the
// simulated service (the same player on every run) with its own BotBrain, and
// its BotRide while it has a rider. Bots sent to another mode than the tutorial
// have played the tutorial (their stored "tut" is true); bots sent to it, or told
// no mode, are new players unless their state folder says otherwise.
class BotPhones final : public engine::Component {
  public:
    static constexpr int c_maxBots = 16;

    // The service must outlive the component.
    BotPhones(controller::SimulatedService& service, int count, uint64_t seed, BotPlan plan);
    BotPhones(controller::SimulatedService& service, int count, uint64_t seed, std::string modeName)
        : BotPhones(service, count, seed, BotPlan{std::move(modeName), true, {}, false, 0.0, {}}) {}

    // After the results of this many races the bots are done and `onDone` runs
    // (the run ends); none: they race on.
    void SetRaceLimit(std::optional<int> races, std::function<void()> onDone);

    const std::vector<BotBrain>& Bots() const { return _bots; }
    // How the bot on a device rides; none for a device that is not a bot's.
    std::optional<BotSkill> SkillOf(int deviceId) const;
    // "Bot 1", "Bot 2", ...
    static std::string Nickname(int index);

    void Awake() override;
    void Update(float dt) override;

  private:
    // The account of a bot that played the tutorial in an earlier session: stored
    // "tut" true before the phone connects, so the game loads it with the player.
    void RememberPlayedTutorial(const std::string& nickname, const std::string& token);

    controller::SimulatedService& _service;
    int _count;
    uint64_t _seed;
    BotPlan _plan;
    std::vector<BotBrain> _bots;
    std::vector<BotRide> _rides;
    std::optional<int> _raceLimit;
    std::function<void()> _onDone;
    int _racesEnded = 0;
    engine::Subscription _stateSub;
};

}  // namespace game
