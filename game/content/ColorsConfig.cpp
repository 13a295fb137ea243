/*
 * Reads the seat colours and looks them up by seat id. Both TryGet methods go through Find, which
 * on its first call builds a table from seat id to list position. The table is built only once, so
 * colorDatas has to be complete before the first lookup.
 */
#include "game/content/ColorsConfig.h"

#include <set>

#include "engine/assets/ConfigFile.h"

namespace game {

const ColorsConfig::ColorData* ColorsConfig::Find(int playerId) const {
    if (!_tableBuilt) {
        // Last to first: with a repeated seat id the first entry wins.
        for (size_t i = colorDatas.size(); i-- > 0;) {
            // With the seats 4, 7, 4 the table first gets 4 at index 2, then 7 at 1, and last 4 is
            // overwritten with 0.
            _colorTable[colorDatas[i].playerId] = i;
        }
        _tableBuilt = true;
    }
    auto found = _colorTable.find(playerId);
    // The size check keeps an index from reading past the end if the list has become shorter since
    // the table was built.
    return found != _colorTable.end() && found->second < colorDatas.size() ? &colorDatas[found->second]
                                                                           : nullptr;
}

bool ColorsConfig::TryGetColor(int playerId, engine::Color& color) const {
    const ColorData* data = Find(playerId);
    color = data != nullptr ? data->color : engine::Color::White();
    return data != nullptr;
}

bool ColorsConfig::TryGetColorTag(int playerId, std::string& colorTag) const {
    const ColorData* data = Find(playerId);
    colorTag = data != nullptr ? data->colorTag : std::string();
    return data != nullptr;
}

void ReadConfig(engine::ConfigReader& reader, ColorsConfig::ColorData& data) {
    reader.AllowOnly({"playerId", "color", "colorTag"});
    engine::Vec4 rgba{1, 1, 1, 1};
    reader.Require("playerId", data.playerId).Require("colorTag", data.colorTag);
    // When the colour is absent, rgba keeps its white start value.
    if (reader.RequirePresent("color")) {
        reader.ReadColor("color", rgba);
    }
    data.color = {rgba.r, rgba.g, rgba.b, rgba.a};
}

void ReadConfig(engine::ConfigReader& reader, ColorsConfig& config) {
    reader.AllowOnly({"colorDatas"});
    reader.Require("colorDatas", config.colorDatas);
    std::set<int> seats;
    for (size_t i = 0; i < config.colorDatas.size(); ++i) {
        // The later entry gets the error: for the seats 4, 7, 4 it is element 2.
        if (!seats.insert(config.colorDatas[i].playerId).second) {
            reader.Member("colorDatas").Element(i).Member("playerId").Fail("the seat id is used twice");
        }
    }
}

engine::AssetResult<ColorsConfig> ColorsConfig::Load(const engine::DataFolder& data,
                                                     const std::string& path) {
    return engine::ConfigFile::Load<ColorsConfig>(data, path);
}

}  // namespace game
