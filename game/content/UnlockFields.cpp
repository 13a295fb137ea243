/*
 * Parses the unlock settings of catalogue items and formats the names of won ones.
 */
#include "game/content/UnlockFields.h"

#include "game/services/TextFormat.h"

namespace game {

void ReadUnlockFields(engine::ConfigReader& reader, UnlockType& type, std::string& key) {
    reader.ReadEnum("unlockType", type, {{"Free", UnlockType::Free}, {"Loot", UnlockType::Loot}})
        .Read("unlockKey", key);
    // Joined, "a-b" and "c" would become "a-b-c", which no longer shows where one key ends.
    if (key.find('-') != std::string::npos) {
        reader.Member("unlockKey").Fail("unlock keys must not contain '-'");
    }
}

std::string PrizeName(const std::string& name) {
    return FormatText("<color=yellow>{0}</color>", {name});
}

}  // namespace game
