#pragma once

#include "engine/core/SceneSystem.h"

namespace engine {
class Component;
class Runtime;
}  // namespace engine

namespace game {

class GameManager;

// The running game as the objects of a runtime reach it: a system on the runtime's
// persistent scene that holds the game manager while one lives. Leaf components find
// the game through their own scene (GameManager::Of), never through a process-wide
// pointer, so each runtime sees only its own game.
class GameContext final : public engine::SceneSystem {
  public:
    // The game of the runtime a component lives in; none while no manager lives.
    static GameManager* Of(const engine::Component& component);
    static GameManager* Of(engine::Runtime& runtime);

    // The manager registers itself when it wakes and leaves when it is destroyed.
    static void Register(engine::Runtime& runtime, GameManager& game);
    static void Unregister(engine::Runtime& runtime, const GameManager& game);

  private:
    GameManager* _game = nullptr;
};

}  // namespace game
