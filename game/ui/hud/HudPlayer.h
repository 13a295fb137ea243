#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class AirPlayer;
class GameManager;
class RaceData;

// What a HUD shows of its player: taken from the player record in the game, made
// up directly by tests and tools.
struct HudPlayer {
    std::string nickname;
    engine::Color color = engine::Color::White();
    RaceData* raceData = nullptr;  // the player's race; must outlive the binding
    int playerId = -1;             // seat, for the private interface layer
    std::string characterIcon;     // sprite path of the character's icon; empty for none

    static HudPlayer From(AirPlayer& player);
};

// The rider's 1-based placement in the running race, or 0 when the mode ranks no one.
using PlacementSource = std::function<int(const engine::Component* rider)>;

// The placement of the game's running mode when it ranks its riders; none otherwise.
PlacementSource RunningModePlacement(GameManager& game);

// The number of laps of the running race; 0 when the race counts none.
using LapCountSource = std::function<int()>;

// The lap count of the game's running mode when it has laps; none otherwise.
LapCountSource RunningModeLapCount(GameManager& game);

}  // namespace game
