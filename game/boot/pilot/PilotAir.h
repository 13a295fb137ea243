#pragma once

namespace game {

class PlayerController;
struct TrickConfig;

// The bot's hands in the air. Off a big-air lip it spins (turn held for a while, then the board
// settles on a half turn before touching down). Holding a trick from a box, it presses the trick
// button once the flight is long enough to finish the trick and let the board come back level, and
// lets go once the trick is done (a board still turned by the trick's pose at touchdown would land
// sideways or tilted, so it never holds a trick into the landing).
//
//   air.Look(rider, dt, takeOffBigAir, headingForRail);  // every frame
//   turn = air.Spinning() ? 1 : turn;  trick = air.Trick();
class PilotAir {
  public:
    static constexpr float c_spinTime = 0.7f;  // seconds of turn held off a big air
    // For the board to come back level after a trick, plus the time to turn back a pose that
    // yaws it (at c_yawSettleRate degrees a second): a sideways board fails the landing sooner
    // than a pitched or rolled one.
    static constexpr float c_settleTime = 0.2f;
    static constexpr float c_yawSettleRate = 700.0f;
    static constexpr float c_pressDelay = 0.03f;  // after take-off (the button must be up in the air first)

    // `bigAir`: the flight starts off a big-air lip (read at take-off only). `railAhead`: the bot
    // means to land on a rail (no trick then: the board must be level on it). `airLeft`: seconds
    // until the rider meets the snow, as far as the bot can tell (RiderPilot works it out).
    void Look(const PlayerController& rider, float dt, bool bigAir, bool railAhead, float airLeft);

    bool Airborne() const { return _airTime > 0.0f; }
    bool Spinning() const { return _spinning; }
    bool Trick() const { return _trick; }

    // Seconds of air the trick needs from its start: to finish it and let the board settle.
    static float AirNeeded(const TrickConfig& trick);

  private:
    void LookTrick(const PlayerController& rider, bool railAhead, float airLeft);

    float _airTime = 0.0f;
    bool _spinFlight = false;  // this flight started off a big-air lip
    bool _spinning = false;
    bool _trick = false;
    bool _trickDone = false;  // completed in this flight
};

}  // namespace game
