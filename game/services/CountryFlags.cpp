/*
 * Reads the flag table from a config in the data folder; ReadConfig admits just the three listed
 * members and requires each of them, so a partial table is not accepted.
 */
#include "game/services/CountryFlags.h"

#include "engine/assets/ConfigFile.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, CountryFlags& flags) {
    reader.AllowOnly({"fallbackFlag", "flags", "flagOrder"});
    reader.Require("fallbackFlag", flags.fallbackFlag)
        .Require("flags", flags.flags)
        .Require("flagOrder", flags.flagOrder);
}

engine::AssetResult<CountryFlags> CountryFlags::Load(const engine::DataFolder& data,
                                                     const std::string& path) {
    return engine::ConfigFile::Load<CountryFlags>(data, path);
}

}  // namespace game
