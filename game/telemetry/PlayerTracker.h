#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"
#include "game/telemetry/TrackedData.h"

namespace game {

class AirPlayer;
class Checkpoint;
class RiderView;
struct PoseConfig;
struct TrickConfig;

// On a player's rider: records that player's race for the match record. It sets up
// when the race starts (game state GAME; at once without a game manager, or when
// the race already runs), then follows the rider's events: the checkpoints passed,
// each trick and spin attempt until the landing closes it, each failed landing
// with what the player held, each reset, and the bonus speed earned. At most 59
// attempts, fails and resets together are stored per race; later ones are only
// raised as events.
class PlayerTracker : public engine::Component {
  public:
    static constexpr int c_maxEventCount = 60;

    // Raised when an attempt is closed (stored or not).
    engine::Event<PlayerTracker&, const TrackedData::TrickAttempt&> OnTrickTracked;
    engine::Event<PlayerTracker&, const TrackedData::SpinAttempt&> OnSpinTracked;
    engine::Event<PlayerTracker&, const TrackedData::Fail&> OnFailTracked;

    // The player whose rider this is; none without one (or before set-up).
    AirPlayer* AssignedPlayer() const { return _td.airPlayer; }
    const TrackedData& Data() const { return _td; }
    TrackedData& Data() { return _td; }
    bool IsSetUp() const { return _init; }

    // Finds the rider and its player, starts the record and follows the rider (once).
    void Setup();

    void Start() override;
    void OnDestroy() override;

  private:
    bool CountItem();
    engine::Vec3 Position() const;
    void RiderOnCheckpoint(const Checkpoint* checkpoint);
    void RiderOnLand(bool success);
    void RiderOnTrickSuccess(const TrickConfig* trick, const PoseConfig* pose, float boost);
    void RiderOnSpinSuccess(float degrees, float boost);
    void RiderOnReset();
    void RiderOnMovementStatusChange(bool enabled);

    engine::Ref<RiderView> _pc;
    TrackedData _td;
    bool _init = false;
    int _eventCount = 0;
    std::optional<TrackedData::TrickAttempt> _pendingTrick;
    std::optional<TrackedData::SpinAttempt> _pendingSpin;
    float _pendingTrickBoost = 0.0f;
    float _pendingSpinBoost = 0.0f;
    // Where the rider was when a reset took it off the track (its movement stopped),
    // so a reset is recorded where it happened rather than where the rider came back.
    std::optional<engine::Vec3> _leftTrackAt;
    engine::Subscription _stateSub;
    std::vector<engine::Subscription> _riderSubs;
};

}  // namespace game
