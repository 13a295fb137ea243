#pragma once

#include <memory>

namespace engine {
class AnimationControllerData;
class Transform;
}  // namespace engine

namespace game {

class GhostController;
class GhostData;
struct PlayerControllerConfig;

// A ghost rider for a recording, standing at a spawn point: the rider's body with a
// GhostController, dressed in the recorded look, decoding its tricks and poses with the
// track's catalogue (TrackGuide), stopped and hidden until the race starts its playback. Ghosts are no riders
// to the track: they carry no "Player" tag and their capsule is a trigger, so checkpoints, finish lines,
// resets and lifts leave them alone and the players ride through them. The tuning (and the animation, when
// given) must outlive the ghost.
GhostController* SpawnGhostRider(engine::Transform& spawnPoint, const PlayerControllerConfig& config,
                                 std::shared_ptr<const GhostData> recording,
                                 std::shared_ptr<const engine::AnimationControllerData> animation = {});

}  // namespace game
