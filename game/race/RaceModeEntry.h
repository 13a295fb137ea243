#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/race/RaceRiderHooks.h"

namespace game {

// Makes the rider hooks of the racing modes when a mode list entry is read; a
// provider that cannot records why on the entry.
using RidersProvider = std::function<std::shared_ptr<const RaceRiderHooks>(engine::ConfigReader& entry)>;

// A racing mode's entry of the mode list, {"type", "gameModeName", "config"}: the
// rider hooks, the settings file named by "config" and the track list that file names
// by its "maps". Settings is the mode's settings struct.
template <class Settings>
struct RaceModeEntry {
    std::shared_ptr<const RaceRiderHooks> riders;
    std::string path;  // the settings file
    Settings settings;
    SelectableMapsConfig maps;

    // None when a part fails (the reason is recorded on the entry).
    static std::optional<RaceModeEntry> Read(const engine::DataFolder& data, engine::ConfigReader& entry,
                                             const RidersProvider& ridersFor) {
        RaceModeEntry read;
        const std::size_t problems = entry.Errors().Messages().size();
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
        auto maps = SelectableMapsConfig::Load(data, read.settings.maps);
        if (!maps) {
            entry.Member("config").Fail(maps.Error());
            return std::nullopt;
        }
        read.maps = std::move(*maps);
        return read;
    }
};

}  // namespace game
