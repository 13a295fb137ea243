/*
 * Builds one rider's race record out of the rider's events. Tricks and spins first gather in a
 * pending attempt; the next landing that counts gives the attempt its result, stores it and raises
 * it to listeners. Checkpoints and resets go into the record as they happen. Set-up has to come
 * first, because it replaces the record and makes the subscriptions that fill it.
 */
#include "game/telemetry/PlayerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/rider/RiderView.h"
#include "game/rider/props/Checkpoint.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

namespace {

template <class T>
void Place(T& item, const engine::Vec3& at) {
    item.posX = TrackedData::Whole(at.x);
    item.posY = TrackedData::Whole(at.y);
    item.posZ = TrackedData::Whole(at.z);
}

}  // namespace

void PlayerTracker::Start() {
    GameManager* game = GameManager::Of(*this);
    // When GAME already runs, its state change has passed and a subscription would miss it, so
    // set-up happens now.
    if (game == nullptr || game->GameState() == GameStates::GAME) {
        Setup();
        return;
    }
    _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) {
        if (state == GameStates::GAME) {
            Setup();
        }
    });
}

void PlayerTracker::Setup() {
    if (_init) {
        return;
    }
    _init = true;
    _stateSub.Reset();
    _pc = GetComponent<RiderView>();
    RiderView* rider = _pc.Get();
    AirPlayer* player = nullptr;
    const MapDataConfig* map = nullptr;
    if (GameManager* game = GameManager::Of(*this)) {
        // The null check matters: without it a missing rider would match the first player that has
        // no rider either.
        player = game->FindAirPlayer(
            [rider](const AirPlayer& p) { return rider != nullptr && p.PlayerController() == rider; });
        if (const GameMode* mode = game->RunningMode()) {
            map = mode->GetCurrentMapData();
        }
    }
    _td = TrackedData(player, map);
    if (rider == nullptr) {
        engine::Log::Warning("PlayerTracker on '" + GetGameObject().Name() + "' has no rider to follow");
        return;
    }
    _riderSubs.push_back(
        rider->OnCheckpoint.Subscribe([this](const Checkpoint* c) { RiderOnCheckpoint(c); }));
    _riderSubs.push_back(rider->OnLand.Subscribe([this](bool success) { RiderOnLand(success); }));
    _riderSubs.push_back(
        rider->OnTrickSuccess.Subscribe([this](const TrickConfig* trick, const PoseConfig* pose,
                                               float boost) { RiderOnTrickSuccess(trick, pose, boost); }));
    _riderSubs.push_back(rider->OnSpinSuccess.Subscribe(
        [this](float degrees, float boost) { RiderOnSpinSuccess(degrees, boost); }));
    _riderSubs.push_back(rider->OnReset.Subscribe([this] { RiderOnReset(); }));
    _riderSubs.push_back(rider->OnMovementStatusChange.Subscribe(
        [this](bool enabled) { RiderOnMovementStatusChange(enabled); }));
}

// The handlers hold a plain pointer to this component, so the subscriptions must go before it
// does.
void PlayerTracker::OnDestroy() {
    _stateSub.Reset();
    _riderSubs.clear();
    OnTrickTracked.Clear();
    OnSpinTracked.Clear();
    OnFailTracked.Clear();
}

// Counts an item whether or not it is stored, and tells if it may be. The 59th gives 59 < 60 and
// is kept; the 60th and later ones are not.
bool PlayerTracker::CountItem() {
    ++_eventCount;
    return _eventCount < c_maxEventCount;
}

engine::Vec3 PlayerTracker::Position() const {
    return GetTransform().Position();
}

void PlayerTracker::RiderOnCheckpoint(const Checkpoint* checkpoint) {
    if (checkpoint != nullptr) {
        _td.checkpointsPath.push_back(checkpoint->checkpointId);
    }
}

void PlayerTracker::RiderOnTrickSuccess(const TrickConfig* trick, const PoseConfig* pose, float boost) {
    if (trick == nullptr) {
        return;
    }
    // Tricks made before one landing share a single attempt, placed where the first was made.
    if (!_pendingTrick) {
        _pendingTrick.emplace();
        _pendingTrick->trickId = trick->trickName;
        Place(*_pendingTrick, Position());
    }
    TrackedData::TrickAttempt& attempt = *_pendingTrick;
    attempt.grab = pose != nullptr;
    // Compares with the previous trick, so it must run before trickId is overwritten. For tricks
    // A, A, B the second A raises the combo by one and B sets it back to 1.
    attempt.combo = attempt.trickId == trick->trickName ? attempt.combo + 1 : 1;
    attempt.trickId = trick->trickName;
    attempt.abstractType = static_cast<int>(trick->abstractType);
    _pendingTrickBoost += boost;
}

void PlayerTracker::RiderOnSpinSuccess(float degrees, float boost) {
    if (!_pendingSpin) {
        _pendingSpin.emplace();
        Place(*_pendingSpin, Position());
    }
    _pendingSpin->grab = _pc && _pc->CurrentPose() != nullptr;
    // The latest spin replaces the degrees while the boost adds up: 360 then 720 leaves 720, with
    // both boosts.
    _pendingSpin->totalDegrees = TrackedData::Whole(degrees);
    _pendingSpinBoost += boost;
}

void PlayerTracker::RiderOnLand(bool success) {
    RiderView* rider = _pc.Get();
    // A landing while movement is disabled closes nothing; pending attempts and boosts stay for
    // the next landing that counts.
    if (rider == nullptr || rider->MovementDisabed()) {
        return;
    }
    if (success) {
        _td.totalBoostGenerated += TrackedData::Whole(_pendingTrickBoost + _pendingSpinBoost);
    } else {
        TrackedData::Fail fail;
        Place(fail, Position());
        fail.reason = static_cast<int>(rider->LastLandingFailReason());
        fail.boostLevel = TrackedData::Whole(rider->GetBonusSpeedChargeValue());
        fail.speed = TrackedData::Whole(rider->GetAbsoluteHorizontalSpeedValue());
        if (const AirPlayer* player = _td.airPlayer) {
            const TrickConfig* trick = rider->CurrentTrick();
            fail.trickInput = player->GetTrickInput() && trick != nullptr;
            // Sideways input counts as a spin only with no current trick, or with one that allows
            // spinning in the air.
            fail.spinInput = player->GetHorizontalInput() != 0.0f &&
                             (trick == nullptr || trick->trickData.allowInputAirSpin);
        }
        // A fail takes its number before the spin and the trick. With 57 items counted, the fail
        // and the spin are stored as 58 and 59 and the trick is only raised.
        if (CountItem()) {
            _td.fails.push_back(fail);
        }
        OnFailTracked.Raise(*this, fail);
    }
    if (_pendingSpin) {
        TrackedData::SpinAttempt spin = *_pendingSpin;
        spin.result = success;
        _pendingSpin.reset();
        if (CountItem()) {
            _td.spins.push_back(spin);
        }
        OnSpinTracked.Raise(*this, spin);
    }
    if (_pendingTrick) {
        TrackedData::TrickAttempt trick = *_pendingTrick;
        trick.result = success;
        _pendingTrick.reset();
        if (CountItem()) {
            _td.tricks.push_back(trick);
        }
        OnTrickTracked.Raise(*this, trick);
    }
    // These two totals grow on failed landings too, unlike totalBoostGenerated. Pending boosts of
    // 10 and 5 add 15 there on success and nothing on a fail, but 10 and 5 here either way.
    _td.totalBoostFromTricks += TrackedData::Whole(_pendingTrickBoost);
    _td.totalBoostFromSpins += TrackedData::Whole(_pendingSpinBoost);
    _pendingTrickBoost = 0.0f;
    _pendingSpinBoost = 0.0f;
}

void PlayerTracker::RiderOnMovementStatusChange(bool enabled) {
    if (!enabled) {
        _leftTrackAt = Position();
    }
}

void PlayerTracker::RiderOnReset() {
    TrackedData::Reset reset;
    Place(reset, _leftTrackAt.value_or(Position()));
    // Cleared once used, so the next reset cannot take over this one's place.
    _leftTrackAt.reset();
    if (CountItem()) {
        _td.resets.push_back(reset);
    }
}

}  // namespace game
