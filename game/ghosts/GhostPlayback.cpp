/*
 * Replays a recording on a physics clock by interpolating between the current sample and the next.
 * Play starts the clock, FixedStep advances it and returns what the rider should do, and Stop
 * resets it, also when the samples run out. While playing, the current index + 1 must stay a valid
 * sample, because FixedStep reads both.
 */
#include "game/ghosts/GhostPlayback.h"

#include <glm/geometric.hpp>

#include "engine/core/MathOps.h"

namespace game {

GhostSampleInputs GhostSampleInputs::Of(const GhostData::Snapshot& sample) {
    GhostSampleInputs inputs;
    inputs.jump = sample.IsJumping();
    inputs.trick = sample.IsTricking();
    inputs.boost = sample.IsBoosting();
    inputs.turn = static_cast<float>(sample.GetHorizontalInput());
    return inputs;
}

// FixedStep divides by the rate and reads two samples at a time, so it relies on a positive rate
// and enough samples.
bool GhostPlayback::IsUsable(const GhostData* recording) {
    return recording != nullptr && recording->recordedData.size() >= c_minUsableSamples &&
           recording->SnapshotRate() > 0.0f;
}

bool GhostPlayback::Play() {
    if (_isPlaying || !IsUsable(_recording)) {
        return false;
    }
    _isPlaying = true;
    _playbackTime = 0.0;
    _curSnapshotIdx = 0;
    _snapshotExpireTime = _recording->SnapshotRate();
    return true;
}

bool GhostPlayback::Stop() {
    if (!_isPlaying) {
        return false;
    }
    _isPlaying = false;
    _playbackTime = 0.0;
    _curSnapshotIdx = 0;
    return true;
}

GhostPlayback::Step GhostPlayback::FixedStep(float fixedDt, const engine::Vec3& bodyPosition,
                                             const engine::Quat& bodyRotation) {
    Step step;
    if (!_isPlaying || _recording == nullptr) {
        return step;
    }
    const size_t count = _recording->recordedData.size();
    const double rate = _recording->SnapshotRate();
    _playbackTime += fixedDt;
    if (_playbackTime >= _snapshotExpireTime) {
        // Another advance needs a sample after the new current one. With 4 samples, indices 0 to 2
        // become current and the run ends when the clock reaches 3 intervals.
        if (_curSnapshotIdx + 2 >= count) {
            Stop();
            step.finished = true;
            return step;
        }
        step.applied = &At(_curSnapshotIdx);
        ++_curSnapshotIdx;
        // Computed from the index, not summed, so rounding does not build up.
        _snapshotExpireTime = rate * static_cast<double>(_curSnapshotIdx + 1);
        const engine::Vec3 d = At(_curSnapshotIdx + 1).GetPosVector() - At(_curSnapshotIdx).GetPosVector();
        const float perSecond = static_cast<float>(1.0 / rate);
        step.verticalVelocity = d.y * perSecond;
        step.horizontalPush = engine::Vec3(d.x, 0.0f, d.z) * perSecond;
    }

    const GhostData::Snapshot& current = At(_curSnapshotIdx);
    const GhostData::Snapshot& next = At(_curSnapshotIdx + 1);
    const engine::Vec3 from = current.GetPosVector();
    const engine::Vec3 to = next.GetPosVector();
    // A long gap is jumped at once only if either sample has movement disabled; otherwise the body
    // is blended toward its target.
    const bool disabled = current.IsMovementDisabled() || next.IsMovementDisabled();
    if (disabled && glm::distance(from, to) > maxNonMovementWarpDistance) {
        step.warp = true;
        step.position = to;
    } else {
        // Share of the interval gone by: with rate 0.1, expiry 0.3 and clock 0.25 it is 0.5.
        const float fraction = static_cast<float>(1.0 - (_snapshotExpireTime - _playbackTime) / rate);
        const engine::Vec3 aimed = engine::MathOps::LerpUnclamped(from, to, fraction);
        step.position = engine::MathOps::Lerp(bodyPosition, aimed, fixedDt * animTurnValueLerpSpeed);
    }
    step.snapHeading = current.IsGrounded() != next.IsGrounded();
    step.rotation = step.snapHeading ? next.GetRot()
                                     : engine::MathOps::Slerp(bodyRotation, next.GetRot(),
                                                              fixedDt * animTurnValueLerpSpeed);
    return step;
}

}  // namespace game
