#pragma once

#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// The lobby where the riders stand in their looks while the players choose them:
// a snowy wooden stage before a row of pines, with four places "LobbySlot_0" ..
// "LobbySlot_3" (seat 0 on the left as the camera sees them, every rider facing the
// camera) and the camera "LobbyCam" that looks at them. The anchors are reached
// through the scene's MapManager, as on a track; the screens put the riders there.
class LobbyScene {
  public:
    static constexpr const char* c_sceneName = "Lobby";
    static constexpr const char* c_slotFormat = "LobbySlot_{0}";
    static constexpr const char* c_cameraName = "LobbyCam";
    static constexpr int c_slotCount = 4;

    // Registers the scene under `name` (the mode settings' `lobbySceneAsset`).
    static void Register(engine::SceneManager& scenes, const std::string& name = c_sceneName);
    // Builds the lobby into a freshly loaded scene.
    static void Build(engine::Scene& scene);
};

}  // namespace game
