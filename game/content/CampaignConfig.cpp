/*
 * Loads the cups from a data file in two stages: ReadConfig fills plain entries that refer to
 * tracks and cups by name, then LoadAll turns those names into pointers. LoadAll goes over the
 * entries twice, because a cup may exclude one that stands later in the file. Mistakes in the
 * names are collected, so one load reports them together, and a single one is enough for no cups
 * to be returned.
 */
#include "game/content/CampaignConfig.h"

#include <algorithm>
#include <map>

#include "engine/assets/ConfigFile.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {
// A cup as written in the data file: tracks and excluded cups by name.
struct CupEntry {
    std::string id;
    std::string translationIdName;
    std::string campaignName;
    engine::Vec4 campaignColor{1, 1, 1, 1};
    std::string image;
    int laps = 3;
    int stages = 3;
    std::vector<std::string> maps;
    std::vector<std::string> priorityPrizePool;
    // Cup ids, not prize keys; LoadAll looks them up once it has made the cups.
    std::vector<std::string> excludedPrizePools;
};

struct CupsFile {
    std::vector<CupEntry> cups;
};

void ReadConfig(engine::ConfigReader& reader, CupEntry& cup) {
    reader.AllowOnly({"id", "translationIdName", "campaignName", "campaignColor", "image", "laps", "stages",
                      "maps", "priorityPrizePool", "excludedPrizePools"});
    reader.Require("id", cup.id)
        .Require("translationIdName", cup.translationIdName)
        .Require("campaignName", cup.campaignName)
        .ReadColor("campaignColor", cup.campaignColor)
        .Read("image", cup.image)
        .Read("laps", cup.laps)
        .Read("stages", cup.stages)
        .Require("maps", cup.maps)
        .Read("priorityPrizePool", cup.priorityPrizePool)
        .Read("excludedPrizePools", cup.excludedPrizePools);
    if (cup.laps < 1) {
        reader.Member("laps").Fail("must be at least 1");
    }
    if (cup.stages < 1) {
        reader.Member("stages").Fail("must be at least 1");
    }
}

void ReadConfig(engine::ConfigReader& reader, CupsFile& file) {
    reader.AllowOnly({"cups"});
    reader.Require("cups", file.cups);
}
}  // namespace

std::string CampaignConfig::LocalizedName() const {
    return LocalizedText::LocalizeString(translationIdName, campaignName);
}

engine::AssetResult<std::vector<std::shared_ptr<CampaignConfig>>> CampaignConfig::LoadAll(
    const engine::DataFolder& data, const std::string& path, const SelectableMapsConfig& tracks) {
    engine::AssetResult<CupsFile> file = engine::ConfigFile::Load<CupsFile>(data, path);
    if (!file) {
        return engine::AssetError{file.Error()};
    }
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    std::vector<std::shared_ptr<CampaignConfig>> cups;
    // Borrowed pointers into the cups below. They stay valid while the vector grows, because each
    // cup is its own heap object and only the shared pointers move.
    std::map<std::string, CampaignConfig*> byId;
    for (size_t i = 0; i < file->cups.size(); ++i) {
        const CupEntry& entry = file->cups[i];
        // The path shown in errors: an unknown third track of the second cup is reported at
        // cups[1].maps[2].
        const std::string field = "cups[" + std::to_string(i) + "]";
        auto cup = std::make_shared<CampaignConfig>();
        cup->id = entry.id;
        cup->translationIdName = entry.translationIdName;
        cup->campaignName = entry.campaignName;
        cup->campaignColor = {entry.campaignColor.r, entry.campaignColor.g, entry.campaignColor.b,
                              entry.campaignColor.a};
        cup->image = entry.image;
        cup->laps = entry.laps;
        cup->stages = entry.stages;
        cup->priorityPrizePool = entry.priorityPrizePool;
        for (size_t m = 0; m < entry.maps.size(); ++m) {
            auto found = std::find_if(tracks.maps.begin(), tracks.maps.end(), [&](const auto& map) {
                return map->mapTranslationId == entry.maps[m];
            });
            if (found == tracks.maps.end()) {
                errors.Add(field + ".maps[" + std::to_string(m) + "]", "no track '" + entry.maps[m] + "'");
            } else {
                cup->maps.push_back(*found);
            }
        }
        // Tests the names in the file, not the tracks found, so a cup whose tracks are all unknown
        // does not get this message as well.
        if (entry.maps.empty()) {
            errors.Add(field + ".maps", "a cup needs at least one track");
        }
        // On a repeated id emplace keeps the first cup and answers false. This has to run before
        // the move below, which leaves cup null.
        if (!byId.emplace(entry.id, cup.get()).second) {
            errors.Add(field + ".id", "the cup id is used twice");
        }
        cups.push_back(std::move(cup));
    }
    // The index i fits both lists, because the first pass adds one cup per entry even when it
    // finds errors.
    for (size_t i = 0; i < file->cups.size(); ++i) {
        const auto& excluded = file->cups[i].excludedPrizePools;
        for (size_t e = 0; e < excluded.size(); ++e) {
            auto found = byId.find(excluded[e]);
            if (found == byId.end()) {
                errors.Add("cups[" + std::to_string(i) + "].excludedPrizePools[" + std::to_string(e) + "]",
                           "no cup '" + excluded[e] + "'");
            } else {
                // A plain pointer that does not keep the other cup alive: whoever holds one cup
                // must also hold those it excludes for as long as this list is used.
                cups[i]->excludedPrizePools.push_back(found->second);
            }
        }
    }
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    return cups;
}

}  // namespace game
