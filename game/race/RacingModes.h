#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {
class DataFolder;
}

namespace game {

// Lets templates carry what a race is made of: physics, animation, the props and
// the rider's data-driven parts (tricks, poses and camera profiles read from the
// data folder; a bad rider file is logged and those parts stay unregistered).
void RegisterRaceComponents(const engine::DataFolder& data,
                            engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());

// Registers the race's components (above) and lets the mode list name the racing
// modes' kinds ("SingleRace", "Cup", "Tutorial") with the game's own riders: their tuning is read from
// the data folder when a list entry of such a kind is read (a bad tuning file fails
// that entry). The data folder must outlive the loading of the list.
void RegisterRacingModes(const engine::DataFolder& data);

}  // namespace game
