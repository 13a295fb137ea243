#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "game/content/SelectableMapsConfig.h"

namespace game {

// A cup: its tracks in order (the inherited maps), laps and stages, and the prizes
// it prefers or never awards.
class CampaignConfig : public SelectableMapsConfig {
  public:
    std::string id;  // names the cup in the data (for excludedPrizePools)
    std::string translationIdName;
    std::string campaignName;
    engine::Color campaignColor = engine::Color::White();
    std::string image;
    int laps = 3;
    int stages = 3;
    std::vector<std::string> priorityPrizePool;
    // Cups whose priorityPrizePool keys this cup never awards.
    std::vector<const CampaignConfig*> excludedPrizePools;

    // The translated cup name (fallback: campaignName).
    std::string LocalizedName() const;

    // Reads {"cups": [...]} where each cup names its tracks by translation id
    // (found in `tracks`) and its excluded cups by id.
    static engine::AssetResult<std::vector<std::shared_ptr<CampaignConfig>>> LoadAll(
        const engine::DataFolder& data, const std::string& path, const SelectableMapsConfig& tracks);
};

}  // namespace game
