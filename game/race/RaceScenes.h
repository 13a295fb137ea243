#pragma once

#include <string>

namespace engine {
class DataFolder;
class SceneManager;
}  // namespace engine

namespace game {

// The scene a racing mode loads for an asset name: a registered scene as it is; a track
// description "Tracks/<id>" as its track scene (registered with the race's objects the
// first time, read from `data`); anything else gets an empty stand-in (a warning) so the
// flow goes on.
std::string ResolveRaceScene(engine::SceneManager& scenes, const engine::DataFolder* data,
                             const std::string& asset);

}  // namespace game
