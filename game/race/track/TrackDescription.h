#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "engine/core/MathTypes.h"

namespace game {

// A track as authored in data/Tracks/<id>.json: a centre line through control points, and everything else
// placed by distance along that line ("at", metres from the first point) and sideways from it ("offset",
// metres, positive to the right looking downhill).

struct TrackPoint {
    engine::Vec3 position{0.0f};
    float width = 0.0f;  // running surface width here; 0 takes the track's width
    float bank = 0.0f;   // roll of the surface in degrees; positive raises the left edge
};

struct TrackRamp {
    std::string id;
    float at = 0.0f;
    float offset = 0.0f;
    float length = 8.0f;  // from the foot to the lip
    float width = 6.0f;
    float height = 2.0f;  // of the lip above the snow
};

struct TrackRail {
    std::string id;
    float at = 0.0f;
    float offset = 0.0f;
    float length = 12.0f;
    float height = 0.8f;  // top of the rail above the snow
    float depth = 0.3f;   // thickness across the rail
};

struct TrackCheckpoint {
    std::string id;
    int order = 0;
    float at = 0.0f;
    std::optional<float> resetAt;  // where riders who passed it respawn; default: at the gate
    std::string message;
};

struct TrackFinish {
    float at = 0.0f;
};

struct TrackSpawn {
    float at = 6.0f;
    float spacing = 3.0f;  // between the four spawn points across the track
};

struct TrackResetSurface {
    enum class Side { Left, Right };
    float at = 0.0f;
    float length = 40.0f;
    Side side = Side::Left;
};

struct TrackProp {
    // A flag is a slalom pole to steer around: drawn, not solid (`size` is its height).
    enum class Kind { TrickBox, PoseBox, Breakable, Bouncer, Flag };
    Kind kind = Kind::TrickBox;
    std::string id;
    float at = 0.0f;
    float offset = 0.0f;
    float size = 1.2f;  // edge of the box or the obstacle's width
};

struct TrackSkiLift {
    float at = 0.0f;
    float offset = 0.0f;  // the lifts stand beside the track
    int seats = 4;
};

// A stretch where the run splits into lanes side by side (like the blue, red and black runs of a ski
// area) and joins again: between `from` and `to` each path keeps `offset` from the centre line, and a
// divider between the lanes keeps riders on the lane they chose. Checkpoints on a path carry its colour in
// their id.
struct TrackBranchPath {
    std::string colour;  // "blue", "red" or "black"
    float offset = 0.0f;
};

struct TrackBranch {
    std::string id;
    float from = 0.0f;
    float to = 0.0f;
    std::vector<TrackBranchPath> paths;  // left to right, offsets increasing
};

// A lesson of a tutorial track: where it begins, a volume across the run that names it (the id is the
// translation key of its text, which the HUD's objective line and the phone show) and a checkpoint whose
// riders try it again from `retryAt`. Lessons are numbered along the track from 1 and take the checkpoint
// orders 1..n (path ids "Lesson 1".."Lesson n").
struct TrackLesson {
    std::string id;
    float at = 0.0f;
    std::optional<float> retryAt;  // default: c_defaultRetryBack metres before `at`

    static constexpr float c_defaultRetryBack = 6.0f;
    float RetryAt() const { return retryAt.value_or(at - c_defaultRetryBack); }
};

// A gap across the whole run to jump over: no snow from `at` for `length` metres, and a reset floor below
// (a rider who falls in tries again from its last checkpoint).
struct TrackGap {
    std::string id;
    float at = 0.0f;
    float length = 4.0f;
};

// The camera fly-over before a race: down from high above the track towards the start, ending in front of
// the riders at the spawn points.
struct TrackIntro {
    float duration = 7.5f;  // seconds
    float height = 24.0f;   // of the camera above the snow at the start of the flight
};

// Where the podium of the race's end stands; default: in the run-out past the finish line, on the side
// away from the finish lift.
struct TrackPodium {
    float at = 0.0f;
    float offset = 0.0f;
};

struct TrackDescription {
    std::string name;
    // The light, sky, snow and dressing (TrackLook): "winter", "sunny" or a look of
    // data/Tracks/Looks/<look>.json.
    std::string look = "winter";
    float width = 20.0f;
    float edgeHeight = 1.5f;  // the snow banks along both sides
    float edgeWidth = 4.0f;
    float sampleSpacing = 2.0f;  // distance between the surface's cross-sections
    std::vector<TrackPoint> points;
    std::vector<TrackRamp> ramps;
    std::vector<TrackRail> rails;
    std::vector<TrackCheckpoint> checkpoints;
    TrackFinish finish;
    TrackSpawn spawn;
    std::vector<TrackResetSurface> resetSurfaces;
    std::vector<TrackProp> props;
    std::vector<TrackBranch> branches;
    std::vector<TrackLesson> lessons;  // along the track, in order
    std::vector<TrackGap> gaps;
    TrackIntro intro;
    std::optional<TrackPodium> podium;
    TrackSkiLift finishLift;
    TrackSkiLift startLift;
    // The props' effects, sounds and boxes: data/Tracks/Kits/<propKit>.json (PropKit).
    std::string propKit = "winter";
};

void ReadConfig(engine::ConfigReader& reader, TrackPoint& point);
void ReadConfig(engine::ConfigReader& reader, TrackRamp& ramp);
void ReadConfig(engine::ConfigReader& reader, TrackRail& rail);
void ReadConfig(engine::ConfigReader& reader, TrackCheckpoint& checkpoint);
void ReadConfig(engine::ConfigReader& reader, TrackFinish& finish);
void ReadConfig(engine::ConfigReader& reader, TrackSpawn& spawn);
void ReadConfig(engine::ConfigReader& reader, TrackResetSurface& surface);
void ReadConfig(engine::ConfigReader& reader, TrackProp& prop);
void ReadConfig(engine::ConfigReader& reader, TrackSkiLift& lift);
void ReadConfig(engine::ConfigReader& reader, TrackBranchPath& path);
void ReadConfig(engine::ConfigReader& reader, TrackBranch& branch);
void ReadConfig(engine::ConfigReader& reader, TrackLesson& lesson);
void ReadConfig(engine::ConfigReader& reader, TrackGap& gap);
void ReadConfig(engine::ConfigReader& reader, TrackIntro& intro);
void ReadConfig(engine::ConfigReader& reader, TrackPodium& podium);
void ReadConfig(engine::ConfigReader& reader, TrackDescription& track);

}  // namespace game
