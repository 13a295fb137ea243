#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/ghosts/GhostData.h"

namespace game {

class RiderView;
class TricksCollection;
class PosesCollection;
struct TrickConfig;
struct PoseConfig;

// What the recorder reads from its rider at one physics step.
struct GhostRiderSample {
    GhostData::RiderState state;
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::kIdentityRotation;
    const TrickConfig* trick = nullptr;
    const PoseConfig* pose = nullptr;
};

// Samples a racing rider into a GhostData at a fixed interval on the physics clock,
// while the race saves high scores. The recording lives in memory only; the
// high-score saving fills its header and sends it.
class GhostRecorder : public engine::Component {
  public:
    // Reads the rider on the same object (set by whoever builds the rider).
    using SampleSource = std::function<GhostRiderSample()>;

    float snapshotRate = 0.1f;  // seconds between samples
    // Must be the collections ghost riders decode with.
    const TricksCollection* tricksCollection = nullptr;
    const PosesCollection* posesCollection = nullptr;

    void SetSampleSource(SampleSource source) { _source = std::move(source); }

    // A new recording at snapshotRate; the previous one is discarded.
    void StartRecording();
    // Recording off; CurrentRecording keeps its samples.
    void StopRecording() { _isRecording = false; }

    bool IsRecording() const { return _isRecording; }
    const GhostData& CurrentRecording() const { return _gd; }
    GhostData& CurrentRecording() { return _gd; }
    int RecordingStartPosIdx() const { return _recordingStartPosIdx; }
    void SetRecordingStartPosIdx(int index) { _recordingStartPosIdx = index; }

    // Without a source set, the recorder reads the rider on its object.
    void Awake() override;
    void FixedUpdate(float fixedDt) override;

    // One sample as the format stores it: position, heading (yaw, 0..360) and the
    // catalogue numbers of trick and pose (0 for none or unknown).
    static GhostData::Snapshot MakeSnapshot(const GhostRiderSample& sample, const TricksCollection* tricks,
                                            const PosesCollection* poses);

    // What a rider shows at this moment, as the recorder samples it.
    static GhostRiderSample SampleOf(const RiderView& rider);

  private:
    SampleSource _source;
    GhostData _gd{0.1f};
    double _recordingTime = 0.0;  // seconds on the physics clock since the start
    bool _isRecording = false;
    int _recordingStartPosIdx = 0;
};

}  // namespace game
