/*
 * Computes a ghost recording without running a race. ForPlace picks the speed and weave for a
 * starting place; Record moves along the centre line at that constant speed and writes one
 * snapshot per tick through RunWriter, with seated samples for the lift ride between laps. No
 * clock is read: time is the number of samples written so far times the tick, so each Add also
 * advances the race time.
 */
#include "game/race/leaderboards/BackupGhostRun.h"

#include <cmath>
#include <numbers>

#include "engine/core/MathOps.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"

namespace game {
namespace {

constexpr float c_hopSeconds = 0.8f;
constexpr float c_hopHeight = 1.2f;
constexpr float c_beyondFinish = 6.0f;

float YawDegrees(const engine::Vec3& forward) {
    float yaw = std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

class RunWriter {
  public:
    RunWriter(GhostData& data, float rate) : _data(data), _rate(rate) {}

    double Time() const { return static_cast<double>(_data.recordedData.size()) * _rate; }

    void Add(const engine::Vec3& position, float yaw, uint16_t flags) {
        GhostData::Snapshot s;
        s.inputField = flags;
        s.SetPosVector(position);
        s.SetRotDegrees(yaw);
        _data.recordedData.push_back(s);
    }

  private:
    GhostData& _data;
    float _rate;
};

}  // namespace

// Higher places ride slower and in longer swings: place 0 gets speed 15.5, period 6 and weave 2.0,
// place 3 gets 13.7, 9 and 2.4.
BackupGhostRun BackupGhostRun::ForPlace(int startPlace) {
    BackupGhostRun run;
    run.speed = 15.5f - 0.6f * static_cast<float>(startPlace);
    run.weavePeriod = 6.0f + static_cast<float>(startPlace);
    run.weave = 2.0f + 0.4f * static_cast<float>(startPlace % 2);
    return run;
}

GhostData BackupGhostRun::Record(const TrackDescription& track, const CenterLine& line, int startPlace,
                                 const std::string& mapName, int mapVersion,
                                 const std::string& playerName) const {
    GhostData data(snapshotRate);
    GhostData::Metadata& header = data.RecordingMetadata();
    header.mapName = mapName;
    header.mapVersion = static_cast<uint8_t>(mapVersion);
    header.spawnPointIdx = static_cast<uint8_t>(startPlace);
    header.playerName = playerName;
    header.characterId = static_cast<uint8_t>(startPlace);

    RunWriter writer(data, snapshotRate);
    // Centres the four places on the line: a spacing of 2 puts them at -3, -1, 1 and 3.
    const float startOffset = (static_cast<float>(startPlace) - 1.5f) * track.spawn.spacing;
    float lapStart = track.spawn.at;
    float lapOffset = startOffset;
    double raceTime = 0.0;
    for (int lap = 0; lap < laps; ++lap) {
        // Down the track: the offset eases from where the lap starts into the weave.
        float previousYaw = YawDegrees(line.At(lapStart).forward);
        // A few samples beyond the line, so that a replay (which ends two samples
        // before the recording does) still crosses it.
        const float end = track.finish.at + c_beyondFinish;
        // Rounded up so the lap reaches its end: 100 units at 1.55 per sample make 64.5, so 65
        // steps, and the clamp below holds the last sample at the end.
        const int steps = static_cast<int>(std::ceil((end - lapStart) / (speed * snapshotRate)));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) * snapshotRate;
            const float distance = std::min(lapStart + speed * t, end);
            // Zero means not yet crossed, so the first sample at or past the line on the last lap
            // sets the time. It is read before that sample is added.
            if (distance >= track.finish.at && lap + 1 == laps && raceTime == 0.0) {
                raceTime = writer.Time();
            }
            const TrackFrame frame = line.At(distance);
            // Over three seconds the start offset fades out as the weave fades in, which avoids a
            // sideways jump. Place 0 at -3, after 1.5 seconds: half of -3 plus half of its full
            // swing of 2 gives -0.5.
            const float ease = std::min(1.0f, t / 3.0f);
            const float weaveNow = weave * std::sin(2.0f * std::numbers::pi_v<float> * t / weavePeriod);
            const float offset = (1.0f - ease) * lapOffset + ease * weaveNow;
            float height = 0.0f;
            bool grounded = true;
            for (const TrackRamp& ramp : track.ramps) {
                if (std::fabs(offset - ramp.offset) > ramp.width * 0.5f) {
                    continue;  // passing beside it
                }
                const float lip = ramp.at + ramp.length;
                const float airTime = (distance - lip) / speed;
                if (distance >= ramp.at && distance < lip) {
                    height = ramp.height * (distance - ramp.at) / ramp.length;
                } else if (airTime >= 0.0f && airTime < c_hopSeconds) {
                    // A parabola on top of the lip height: zero at take-off, 1.2 at half time, 0.4
                    // seconds in.
                    const float phase = airTime / c_hopSeconds;
                    height = ramp.height + 4.0f * c_hopHeight * phase * (1.0f - phase);
                    grounded = false;
                }
            }
            const float yaw = YawDegrees(frame.forward);
            // Headings wrap at 360, so a plain difference would read 359 to 1 as a hard left
            // instead of 2 degrees right.
            const float turn = engine::MathOps::DeltaAngle(previousYaw, yaw);
            previousYaw = yaw;
            uint16_t flags = grounded ? GhostData::c_grounded : 0;
            if (turn > 0.05f) {
                flags |= GhostData::c_inputRight;
            } else if (turn < -0.05f) {
                flags |= GhostData::c_inputLeft;
            }
            writer.Add(frame.Across(offset, height), yaw, flags);
        }
        if (lap + 1 == laps) {
            break;
        }
        // Between laps: seated on the finish lift, carried over, seated on the start lift.
        const uint16_t seated = GhostData::c_seated | GhostData::c_movementDisabled | GhostData::c_grounded;
        const TrackFrame finishLift = line.At(track.finishLift.at);
        const TrackFrame startLift = line.At(track.startLift.at);
        // Half the ride is spent on each lift, cut to whole samples. These samples count towards
        // the race time.
        const int liftSamples = static_cast<int>(liftSeconds / snapshotRate / 2.0f);
        for (int i = 0; i < liftSamples; ++i) {
            writer.Add(finishLift.Across(track.finishLift.offset), YawDegrees(finishLift.forward), seated);
        }
        for (int i = 0; i < liftSamples; ++i) {
            writer.Add(startLift.Across(track.startLift.offset), YawDegrees(startLift.forward), seated);
        }
        lapStart = track.startLift.at;
        lapOffset = track.startLift.offset;
    }
    // The time of crossing, not the recording's length, which runs on past the line.
    header.duration = static_cast<float>(raceTime);
    return data;
}

}  // namespace game
