#pragma once

#include <cstddef>

#include "engine/core/MathTypes.h"
#include "game/ghosts/GhostData.h"

namespace game {

// The rider inputs a sample stands for when a ghost replays it.
struct GhostSampleInputs {
    bool jump = false;
    bool trick = false;
    bool boost = false;
    float turn = 0.0f;  // +1 right, -1 left, 0 for neither or both: a partial turn plays as full

    static GhostSampleInputs Of(const GhostData::Snapshot& sample);
};

// The clock and the motion of a ghost's playback, apart from the rider it drives:
// which sample's flags take effect in a physics step, where the body goes and
// which way it faces. A recording plays only with more than 3 samples.
class GhostPlayback {
  public:
    static constexpr size_t c_minUsableSamples = 4;

    // What one physics step asks of the ghost rider.
    struct Step {
        // The recording ran out: stop and report the race as over (not continuing).
        bool finished = false;
        // A sample's flags take effect in this step (apply them before moving).
        const GhostData::Snapshot* applied = nullptr;
        // Motion between the new current and next sample (after an advance).
        engine::Vec3 horizontalPush{0.0f};  // flat part, units per second
        float verticalVelocity = 0.0f;
        // Where the body goes: at once when warping, else by a physics move.
        bool warp = false;
        engine::Vec3 position{0.0f};
        // The body's new orientation: the next sample's heading, at once when the
        // grounded flag changes between the two samples, else turned toward it.
        bool snapHeading = false;
        engine::Quat rotation = engine::kIdentityRotation;
    };

    // The recording must outlive the playback while it plays.
    explicit GhostPlayback(const GhostData* recording = nullptr) : _recording(recording) {}

    float maxNonMovementWarpDistance = 20.0f;
    float animTurnValueLerpSpeed = 10.0f;  // the rider's follow rate of the aimed position and heading

    static bool IsUsable(const GhostData* recording);

    const GhostData* Recording() const { return _recording; }
    void SetRecording(const GhostData* recording) { _recording = recording; }
    bool IsReplaying() const { return _isPlaying; }
    double PlaybackTime() const { return _playbackTime; }
    size_t CurrentSnapshotIndex() const { return _curSnapshotIdx; }

    // Starts from the first sample; false (nothing changes) when already playing
    // or the recording is missing or too short.
    bool Play();
    // Back to the start, not playing; false when it was not playing.
    bool Stop();

    // One physics step of playback from the body's current pose. Only while playing.
    Step FixedStep(float fixedDt, const engine::Vec3& bodyPosition,
                   const engine::Quat& bodyRotation = engine::kIdentityRotation);

  private:
    const GhostData::Snapshot& At(size_t index) const { return _recording->recordedData[index]; }

    const GhostData* _recording = nullptr;
    double _playbackTime = 0.0;
    double _snapshotExpireTime = 0.0;
    size_t _curSnapshotIdx = 0;
    bool _isPlaying = false;
};

}  // namespace game
