#pragma once

#include <optional>

#include "engine/core/Subscription.h"

namespace engine {
class Clock;
}

namespace app {

// Remembers the real time at which the first race began (the game's first entry
// into GAME), so "--screenshot-at SECONDS" can count from there, and whether
// the game is in GAME now (the frames the report's render figures cover).
class FirstRaceClock {
  public:
    // Listens to the running game manager; none running: the race never starts.
    explicit FirstRaceClock(const engine::Clock& clock);
    FirstRaceClock(const FirstRaceClock&) = delete;
    FirstRaceClock& operator=(const FirstRaceClock&) = delete;

    // Real seconds since the first race began, none before it.
    std::optional<double> SecondsIntoFirstRace() const;
    // Whether the game is racing (in GAME) now.
    bool Racing() const { return _racing; }

  private:
    const engine::Clock& _clock;
    std::optional<double> _start;
    bool _racing = false;
    engine::Subscription _onState;
};

}  // namespace app
