#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/boot/bots/BotBrain.h"
#include "game/boot/bots/BotRide.h"
#include "game/core/GameStates.h"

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

    // After the results of this many races (a cup's stages count one each) the bots are
    // done and `onDone` runs (the run ends); a cup decided within them ends the run after
    // its prize ceremony instead. Either way the bots stop acting first and the run ends
    // once the players' stored progress is written (or a few seconds have passed).
    // none: they race on.
    void SetRaceLimit(std::optional<int> races, std::function<void()> onDone);
    // The bots have stopped acting; the run is about to end.
    bool Done() const { return _done; }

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
    void OnGameStateChange(GameStates state);
    // The bots stop; onDone runs once nothing is left to store.
    void Finish();
    engine::Routine FinishRoutine();
    bool NothingToStore() const;

    controller::SimulatedService& _service;
    int _count;
    uint64_t _seed;
    BotPlan _plan;
    std::vector<BotBrain> _bots;
    std::vector<BotRide> _rides;
    std::optional<int> _raceLimit;
    std::function<void()> _onDone;
    int _racesEnded = 0;
    bool _finishAfterPrizes = false;  // a cup was decided: done when its ceremony ends
    bool _done = false;
    double _finishBy = 0.0;  // real time the run ends at the latest once done
    engine::Subscription _stateSub;
};

}  // namespace game
