/*
 * Stamps the clock's real time from a state-change callback and turns it into elapsed seconds on
 * request.
 */
#include "app/FirstRaceClock.h"

#include "engine/core/Clock.h"
#include "game/core/GameManager.h"

namespace app {

FirstRaceClock::FirstRaceClock(const engine::Clock& clock) : _clock(clock) {
    game::GameManager* game = game::GameManager::Game();
    if (!game) {
        return;
    }
    _racing = game->GameState() == game::GameStates::GAME;
    _onState = game->OnGameStateChange.Subscribe([this](game::GameStates state) {
        _racing = state == game::GameStates::GAME;
        // The start is written once, so later races leave the first one's time alone.
        if (_racing && !_start) {
            _start = _clock.RealTime();
        }
    });
}

std::optional<double> FirstRaceClock::SecondsIntoFirstRace() const {
    if (!_start) {
        return std::nullopt;
    }
    return _clock.RealTime() - *_start;
}

}  // namespace app
