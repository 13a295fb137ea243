#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {
class Clock;
class GameObject;
}  // namespace engine

namespace game {

class GameManager;
class GameMode;
struct RaceRiderHooks;

// The fly-over before a race, played on the track's "IntroTimeline" object, as the
// racing modes run it: the object is shown and its timeline played, its camera goes
// to the screens 0.1 s (real) later, the marker "introEnd" ends it by itself and
// "Cheer_0".."Cheer_3" make the riders of seats 1, 3, 2 and 0 cheer. The players may
// skip it: while at least one of them holds the skip control the hold time grows
// (a release by all starts it from zero); reaching the hold duration skips it.
//
//   _intro.Start(mode, clock, introObject, holdSeconds, hooks);   // INTRO
//   _intro.SetHolding(count);                                      // the phones' skip control
//   if (_intro.Skipped()) { cover, then _intro.Hide(); }           // INIT
class IntroCutscene {
  public:
    struct Hooks {
        // The intro's camera object, raised once it shows.
        std::function<void(engine::GameObject& camera)> cameraChange;
        // The rider of the seat cheers.
        std::function<void(int seat)> cheer;
        // The intro ended: by itself (automatic; the object is already hidden) or
        // skipped by the players after `watched` real seconds (the object stays until
        // Hide). The mode goes on to INIT here.
        std::function<void(bool automatic, float watched)> ended;
        // The players' hold reached the duration and skipped it (the mode plays its
        // confirmation sound).
        std::function<void()> skippedByHold;
    };

    // The mode's cutscene events the racing modes raise for the screens and analytics.
    struct RaceEvents {
        engine::Event<engine::GameObject*>& cameraChange;  // the intro's camera object
        engine::Event<>& ended;                            // it ended by itself
        engine::Event<float>& skipped;                     // the players skipped it after that many seconds
    };

    IntroCutscene() = default;
    IntroCutscene(const IntroCutscene&) = delete;
    IntroCutscene& operator=(const IntroCutscene&) = delete;

    // Shows the object, plays its timeline and starts the skip watcher on the mode's
    // routines (ending the mode stops it). The clock must outlive the intro.
    void Start(GameMode& mode, const engine::Clock& clock, engine::GameObject& intro, float holdDuration,
               Hooks hooks);
    // The intro as the racing modes play it: its camera and its end told through the mode's
    // events, the cheers by the riders of the seats' playing players, the confirmation sound
    // on a skip by hold; then `next` (the mode goes on to INIT).
    void StartForRace(GameMode& mode, GameManager& manager, const RaceRiderHooks* riders,
                      engine::GameObject& intro, float holdDuration, RaceEvents events,
                      std::function<void()> next);
    // Ends a running intro (automatic: by itself); false when none runs.
    bool Skip(bool automatic);
    // Hides and forgets the object of a skipped intro.
    void Hide();
    // A new race: nothing running, nothing skipped.
    void Reset();

    bool Running() const { return _running && !_skipped; }
    bool Skipped() const { return _skipped; }
    int Holding() const { return _holding; }
    void SetHolding(int count) { _holding = count; }
    float HoldDuration() const { return _holdDuration; }
    // How far the hold has come, 0..1.
    float HoldProgress() const;

    static constexpr float c_cameraDelay = 0.1f;
    // The seats the markers "Cheer_0".."Cheer_3" make cheer.
    static constexpr int c_cheerSeats[4] = {1, 3, 2, 0};

  private:
    engine::Routine SkipWatcher();
    void OnMarker(std::string_view name);

    const engine::Clock* _clock = nullptr;
    Hooks _hooks;
    engine::Ref<engine::GameObject> _object;
    engine::Subscription _markers;
    float _holdDuration = 1.0f;
    float _holdTime = 0.0f;
    double _startTime = 0.0;
    int _holding = 0;
    bool _running = false;
    bool _skipped = false;
};

}  // namespace game
