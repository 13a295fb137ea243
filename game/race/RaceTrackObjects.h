#pragma once

#include <memory>
#include <string>

namespace engine {
class DataFolder;
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

struct BuiltTrack;
struct TrackPropSettings;
class FinishLine;

// The lift animation every finish and start lift plays.
constexpr const char* c_skiLiftAnimationPath = "Templates/Props/SkiLiftAnimation.json";
// The pools every race scene opens (its effects that spawn often).
constexpr const char* c_racePoolsPath = "Configs/RacePools.json";
// The pooled effect over the finish line when a rider crosses it (one of the race pools).
constexpr const char* c_lapFxTemplate = "LapBurst";
// The riders' camera profile on the end podium (data/Rider/Camera/Podium.json).
constexpr const char* c_podiumCameraProfile = "Podium";

// Puts the race's behaviour on a built track: its props (TrackProps: obstacles and
// both lifts), checkpoints on its gates, reset points on its reset surfaces and the
// floor below, the finish line on its trigger volume, with the track's two lifts as
// the templates of the lifts it copies (each copy gets its SkiLift the same way).
// Returns the finish line (null when the track has none).
FinishLine* AttachRaceObjects(const BuiltTrack& track, const TrackPropSettings& props);

// Registers the track id's scene (see RegisterTrackScene) with its race objects, the
// podium's camera profile, the track's prop kit (loaded once per kit) and a PoolsManager
// with the race pools. A lift animation, kit or pool profile that cannot be read is
// logged; lifts then never move, props show nothing and effects are made as needed.
void RegisterRaceTrackScene(engine::SceneManager& scenes, const engine::DataFolder& data,
                            const std::string& id);

}  // namespace game
