/*
 * Connects a set of simulated phones to the service and plays them for as long as the run lasts.
 * Awake gives each connected device a brain for the menus and a ride for the buttons during a
 * race, and subscribes to the game's state changes. Update then drives both from the same clock
 * tick. The state changes count finished races. Once the limit or a decided cup ends the run,
 * Finish silences the brains and a routine waits for pending saves before calling the callback.
 */
#include "game/boot/bots/BotPhones.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "controller/network/AccountToken.h"
#include "controller/simulated/SimulatedService.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/core/AirPlayer.h"
#include "game/core/ControllerIds.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/services/PersistentData.h"

namespace game {

// The count is clamped to 0 through c_maxBots, so asking for 40 gives 16 bots and -3 gives none.
BotPhones::BotPhones(controller::SimulatedService& service, int count, uint64_t seed, BotPlan plan)
    : _service(service), _count(std::clamp(count, 0, c_maxBots)), _seed(seed), _plan(std::move(plan)) {}

void BotPhones::SetRaceLimit(std::optional<int> races, std::function<void()> onDone) {
    _raceLimit = races;
    _onDone = std::move(onDone);
}

std::string BotPhones::Nickname(int index) {
    return "Bot " + std::to_string(index + 1);
}

void BotPhones::RememberPlayedTutorial(const std::string& nickname, const std::string& token) {
    if (!controller::AccountToken::IsWellFormed(token)) {
        return;
    }
    const std::string uuid = controller::AccountToken::DeriveUuid(token);
    controller::Storage& storage = _service.GetStorage();
    // An account the storage already holds keeps its record; only the tutorial value below is
    // written again.
    if (!storage.FindAccount(uuid)) {
        storage.SaveAccount({uuid, nickname, _service.Settings().countryCode});
    }
    // The text the service stores for the game's own "True".
    storage.StoreValue(uuid, PersistentData::c_completedTutorialKey, nlohmann::json("True").dump());
}

std::optional<BotSkill> BotPhones::SkillOf(int deviceId) const {
    for (const BotRide& ride : _rides) {
        if (ride.DeviceId() == deviceId) {
            return ride.Skill();
        }
    }
    return std::nullopt;
}

void BotPhones::Awake() {
    GetGameObject().DontDestroyOnLoad();
    const bool tutored = _plan.playedTutorial && _plan.modeName != ControllerIds::c_modeTutorial;
    for (int i = 0; i < _count; ++i) {
        const std::string token = controller::SimulatedService::BotToken(i);
        if (tutored) {
            RememberPlayedTutorial(Nickname(i), token);
        }
        const std::optional<int> device = _service.ConnectAccount(Nickname(i), token);
        // A device that fails to connect gets neither a brain nor a ride, so positions in the two
        // vectors can differ from the bot's number. Look bots up by device id.
        if (device) {
            // Each bot's seed depends only on the run's seed and its index: with run seed 1, bot 0
            // gets 7920 and bot 1 gets 7921.
            const uint64_t seed = _seed * 7919u + static_cast<uint64_t>(i) + 1u;
            _bots.emplace_back(_service, *device, seed, _plan);
            // The ride's own numbers, apart from the menus' (a skill's pilot does not change them).
            _rides.emplace_back(_service, *device, BotSkillOf(_plan.skills, i), seed * 104729u + 17u);
        }
    }
    if (GameManager* game = GameManager::Of(*this)) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) { OnGameStateChange(state); });
    }
}

void BotPhones::OnGameStateChange(GameStates state) {
    if (!_raceLimit || _done) {
        return;
    }
    // Set at the END of the deciding race. A following PRIZES is let through, and the first other
    // state finishes the run.
    if (_finishAfterPrizes) {
        if (state != GameStates::PRIZES) {
            Finish();  // the ceremony is over (or there was none): the mode starts again
        }
        return;
    }
    if (state != GameStates::END) {
        return;
    }
    ++_racesEnded;
    GameManager* game = GameManager::Of(*this);
    const auto* cups = game ? dynamic_cast<const IModeWithCampaigns*>(game->RunningMode()) : nullptr;
    // A decided cup is checked before the race limit, so its ceremony still plays when both fall
    // on the same race. With a limit of 3 and a cup still undecided at the third END, the run
    // finishes at once.
    if (cups && cups->CampaignHasEnded()) {
        _finishAfterPrizes = true;
    } else if (_racesEnded >= *_raceLimit) {
        Finish();
    }
}

bool BotPhones::NothingToStore() const {
    const GameManager* game = GameManager::Of(*this);
    return game == nullptr || game->GetPlayerCount([](const AirPlayer& p) {
        const PersistentData& data = p.PersistentStorage();
        return data.SaveOperationRunning() || !data.PendingWrites().empty();
    }) == 0;
}

void BotPhones::Finish() {
    // Set before the brains let go, so Update no longer lets them think and later state changes
    // cannot finish the run twice.
    _done = true;
    for (BotBrain& bot : _bots) {
        bot.LetGo();
    }
    StartRoutine(FinishRoutine());
}

engine::Routine BotPhones::FinishRoutine() {
    // Stored progress (records, prizes) is written one key at a time with pauses of up
    // to 1.1 s; the run waits for it, but never long.
    static constexpr double c_longestStoreWait = 15.0;
    _finishBy = GetClock().RealTime() + c_longestStoreWait;
    // Resumes on whichever comes first: no player with a save running or writes pending, or the
    // deadline.
    co_await engine::WaitUntil([this] { return GetClock().RealTime() >= _finishBy || NothingToStore(); });
    if (_onDone) {
        _onDone();
    }
}

void BotPhones::Update(float dt) {
    const double now = GetClock().RealTime();
    for (BotBrain& bot : _bots) {
        if (!_done) {
            bot.Think(now);
        }
    }
    GameManager* game = GameManager::Of(*this);
    const bool racing =
        game && (game->GameState() == GameStates::INIT || game->GameState() == GameStates::GAME);
    // Rides are stepped in every state. Outside INIT and GAME the rider is null, which makes the
    // ride release its buttons.
    for (BotRide& ride : _rides) {
        PlayerController* rider = nullptr;
        const int device = ride.DeviceId();
        if (racing) {
            const AirPlayer* player =
                game->FindAirPlayer([device](const AirPlayer& p) { return p.DeviceId() == device; });
            rider = player ? RiderOf(*player) : nullptr;
        }
        ride.Step(rider, _service.LastView(device), dt);
    }
}

}  // namespace game
