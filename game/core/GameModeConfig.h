#pragma once

#include <memory>
#include <string>

namespace game {

class GameMode;

// A selectable mode as the manager lists it: its name (what SelectMode looks for)
// and how to make a fresh mode of its kind. The base makes none.
class GameModeConfig {
  public:
    explicit GameModeConfig(std::string name = {}) : gameModeName(std::move(name)) {}
    virtual ~GameModeConfig() = default;

    // A new mode holding this configuration, with ModeName = gameModeName; none
    // when this configuration cannot make one.
    virtual std::unique_ptr<GameMode> CreateGameMode() const;
    // Why this configuration cannot make its mode, in the players' words (the phone's mode
    // menu shows it beside the mode); empty when it can.
    virtual std::string UnavailableReason() const { return {}; }

    std::string gameModeName;
};

}  // namespace game
