#pragma once

#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// The scene of the prize ceremony: a snowy stage under the winter sky with its
// camera and the "PrizeCutscene" anchor that carries the ceremony (PrizeCutscene),
// reached through the scene's MapManager like a track's anchors.
class PrizesScene {
  public:
    static constexpr const char* c_sceneName = "Prizes";
    static constexpr const char* c_cutsceneAnchor = "PrizeCutscene";

    // Registers the scene under `name` (the mode settings' `prizesSceneAsset`).
    static void Register(engine::SceneManager& scenes, const std::string& name = c_sceneName);
    static void Build(engine::Scene& scene);
};

}  // namespace game
