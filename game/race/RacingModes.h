#pragma once

namespace engine {
class DataFolder;
}

namespace game {

// Lets the mode list name the racing modes' kinds ("SingleRace") with the game's
// own riders: their tuning is read from the data folder when a list entry of such
// a kind is read (a bad tuning file fails that entry). The data folder must
// outlive the loading of the list.
void RegisterRacingModes(const engine::DataFolder& data);

}  // namespace game
