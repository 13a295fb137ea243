#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "game/race/RaceRiderHooks.h"

namespace engine {
class DataFolder;
}  // namespace engine

namespace game {

// The rider hooks of a racing mode, made when its entry of the mode list is read; the
// provider records on the entry why it cannot make them.
using RaceRidersProvider = std::function<std::shared_ptr<const RaceRiderHooks>(engine::ConfigReader& entry)>;

// A setting the mode counts or divides with must be in range.
inline void CheckSettingAtLeast(engine::ConfigReader& reader, std::string_view field, float value,
                                float minimum) {
    if (value < minimum) {
        reader.Member(field).Fail("must be at least " + std::to_string(minimum));
    }
}

// What an entry of the mode list gives a racing mode: {"type", "gameModeName", "config":
// "Configs/<mode>.json"}, the settings read from that file and the rider hooks.
template <class Settings>
struct RacingModeEntry {
    std::string path;  // the settings file
    Settings settings;
    std::shared_ptr<const RaceRiderHooks> riders;

    // None, with the reason recorded on the entry, when the hooks cannot be made or the
    // settings file cannot be read.
    static std::optional<RacingModeEntry> Read(engine::ConfigReader& entry, const engine::DataFolder& data,
                                               const RaceRidersProvider& ridersFor) {
        const std::size_t problems = entry.Errors().Messages().size();
        RacingModeEntry read;
        read.riders = ridersFor ? ridersFor(entry) : nullptr;
        if (entry.Errors().Messages().size() != problems) {
            return std::nullopt;
        }
        entry.Require("config", read.path);
        if (read.path.empty()) {
            return std::nullopt;
        }
        auto settings = engine::ConfigFile::Load<Settings>(data, read.path);
        if (!settings) {
            entry.Member("config").Fail(settings.Error());
            return std::nullopt;
        }
        read.settings = std::move(*settings);
        return read;
    }
};

}  // namespace game
