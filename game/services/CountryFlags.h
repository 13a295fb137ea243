#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"

namespace game {

// The flag images shown beside online names: flagOrder lists country codes
// separated by ","; the i-th code names flags[i]. Images are data-folder paths.
struct CountryFlags {
    std::string fallbackFlag;
    std::vector<std::string> flags;
    std::string flagOrder;

    static engine::AssetResult<CountryFlags> Load(const engine::DataFolder& data, const std::string& path);
};

void ReadConfig(engine::ConfigReader& reader, CountryFlags& flags);

}  // namespace game
