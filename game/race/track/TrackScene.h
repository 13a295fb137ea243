#pragma once

#include <functional>
#include <string>

#include "game/race/track/BuiltTrack.h"

namespace engine {
class DataFolder;
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// Registers a scene named after a track id ("test_track") that reads data/Tracks/<id>.json and builds the
// track when the scene loads, then runs `then` (riders, cameras, race objects). A bad description is logged
// and leaves the scene empty. The data folder must outlive the scene manager's use of the scene.
void RegisterTrackScene(engine::SceneManager& scenes, const engine::DataFolder& data, const std::string& id,
                        std::function<void(engine::Scene&, const BuiltTrack&)> then = {});

}  // namespace game
