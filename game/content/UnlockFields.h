#pragma once

#include <string>

#include "engine/assets/ConfigReader.h"
#include "game/content/Unlockable.h"

namespace game {

// Reads "unlockType" ("Free" or "Loot") and "unlockKey" of a catalogue item. Keys
// are stored joined with "-", so a key holding "-" is refused.
void ReadUnlockFields(engine::ConfigReader& reader, UnlockType& type, std::string& key);

// "<color=yellow>{0}</color>" filled with the name: how won items are named.
std::string PrizeName(const std::string& name);

}  // namespace game
