/*
 * Turns a rider's live state into a ghost recording, one snapshot at a time. Awake settles where
 * samples come from, StartRecording empties the recording and its clock, and FixedUpdate then
 * advances that clock and stores a snapshot whenever one is due. Each sample goes from the source
 * through MakeSnapshot, which packs the position, one heading angle and the catalogue ids.
 * FixedUpdate stores nothing until StartRecording has been called.
 */
#include "game/ghosts/GhostRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"
#include "game/rider/RiderView.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"

namespace game {
namespace {

// Step sums drift a little from the exact multiples of the interval; a sample is
// due only once the clock is clearly past the next multiple.
constexpr double c_clockTolerance = 1e-6;

}  // namespace

void GhostRecorder::Awake() {
    _gd = GhostData(snapshotRate);
    if (_source) {
        return;
    }
    if (RiderView* rider = GetComponent<RiderView>()) {
        // The source holds a Ref, not the raw pointer, so a rider destroyed later yields a default
        // sample.
        engine::Ref<RiderView> pc = rider;
        _source = [pc] { return pc ? SampleOf(*pc.Get()) : GhostRiderSample{}; };
    }
}

GhostRiderSample GhostRecorder::SampleOf(const RiderView& rider) {
    GhostRiderSample sample;
    GhostData::RiderState& state = sample.state;
    state.boostInput = rider.BoostInput();
    state.trickInput = rider.TrickInput();
    state.turnInput = rider.TurnInput();
    state.movementDisabled = rider.MovementDisabed();
    state.hasFailedLanding = rider.HasFailedLanding();
    state.isGoofy = rider.IsGoofy();
    state.isGrounded = rider.IsGrounded();
    state.isRailing = rider.IsRailing();
    state.totalBonusSpeedChargeValue = rider.GetTotalBonusSpeedChargeValue();
    state.seated = rider.Seated();
    sample.position = rider.GetTransform().Position();
    sample.rotation = rider.GetTransform().Rotation();
    sample.trick = rider.CurrentTrick();
    sample.pose = rider.CurrentPose();
    return sample;
}

void GhostRecorder::StartRecording() {
    _gd = GhostData(snapshotRate);
    _isRecording = true;
    _recordingTime = 0.0;
}

void GhostRecorder::FixedUpdate(float fixedDt) {
    if (!_isRecording) {
        return;
    }
    _recordingTime += fixedDt;
    // The number of stored samples tells when the next is due: at a rate of 0.1 with 3 stored, due
    // is 0.3, so with steps of 0.02 the sample falls at 0.32, not at 0.30. The first is due at 0
    // and comes in the first step. At most one is stored per step.
    const double due = static_cast<double>(_gd.SnapshotRate()) * static_cast<double>(_gd.recordedData.size());
    if (_recordingTime > due + c_clockTolerance && _source) {
        _gd.recordedData.push_back(MakeSnapshot(_source(), tricksCollection, posesCollection));
    }
}

GhostData::Snapshot GhostRecorder::MakeSnapshot(const GhostRiderSample& sample,
                                                const TricksCollection* tricks,
                                                const PosesCollection* poses) {
    GhostData::Snapshot snapshot(sample.state);
    snapshot.SetPosVector(sample.position);
    snapshot.SetRotDegrees(engine::MathOps::ToEuler(sample.rotation).y);
    snapshot.trickId = tricks != nullptr ? tricks->GetTrickId(sample.trick) : 0;
    snapshot.poseId = poses != nullptr ? poses->GetPoseId(sample.pose) : 0;
    return snapshot;
}

}  // namespace game
