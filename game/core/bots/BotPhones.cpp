/*
 * Connects simulated phones at start-up and drives them each frame. Awake builds a brain and a
 * ride for each account that got a device; Update lets the brains think on real time, then steps
 * the rides with the rider found through the device id. A state subscription counts ended races
 * against an optional limit.
 */
#include "game/core/bots/BotPhones.h"

#include <algorithm>

#include "controller/simulated/SimulatedService.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/rider/PlayerController.h"

namespace game {

BotPhones::BotPhones(controller::SimulatedService& service, int count, uint64_t seed, BotPlan plan)
    : _service(service), _count(std::clamp(count, 0, c_maxBots)), _seed(seed), _plan(std::move(plan)) {}

void BotPhones::SetRaceLimit(std::optional<int> races, std::function<void()> onDone) {
    _raceLimit = races;
    _onDone = std::move(onDone);
}

std::string BotPhones::Nickname(int index) {
    return "Bot " + std::to_string(index + 1);
}

void BotPhones::Awake() {
    GetGameObject().DontDestroyOnLoad();
    for (int i = 0; i < _count; ++i) {
        const std::optional<int> device =
            _service.ConnectAccount(Nickname(i), controller::SimulatedService::BotToken(i));
        if (device) {
            // With seed 1 the first two bots get 7920 and 7921. The loop index is used, not the
            // number connected, so a refused connection leaves the other bots' seeds unchanged.
            _bots.emplace_back(_service, *device, _seed * 7919u + static_cast<uint64_t>(i) + 1u, _plan);
            _rides.emplace_back(_service, *device);
        }
    }
    if (GameManager* game = GameManager::Game()) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) {
            // The limit is read at each END, so it may be set after Awake; races that end while
            // there is none are not counted.
            if (state != GameStates::END || !_raceLimit) {
                return;
            }
            if (++_racesEnded >= *_raceLimit && _onDone) {
                _onDone();
            }
        });
    }
}

void BotPhones::Update(float dt) {
    const double now = GetClock().RealTime();
    for (BotBrain& bot : _bots) {
        bot.Think(now);
    }
    GameManager* game = GameManager::Game();
    const bool racing =
        game && (game->GameState() == GameStates::INIT || game->GameState() == GameStates::GAME);
    for (BotRide& ride : _rides) {
        // Stays null outside INIT and GAME, without a matching player, or when its controller is
        // another type; the ride is stepped all the same.
        PlayerController* rider = nullptr;
        const int device = ride.DeviceId();
        if (racing) {
            const AirPlayer* player =
                game->FindAirPlayer([device](const AirPlayer& p) { return p.DeviceId() == device; });
            rider = player ? dynamic_cast<PlayerController*>(player->PlayerController()) : nullptr;
        }
        ride.Step(rider, _service.LastView(device), dt);
    }
}

}  // namespace game
