#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

namespace game {

// The seat colours: per seat id a colour and the rich-text tag that writes text in it.
class ColorsConfig {
  public:
    struct ColorData {
        int playerId = 0;
        engine::Color color = engine::Color::White();
        std::string colorTag;
    };

    std::vector<ColorData> colorDatas;

    // The seat's colour, or false and white.
    bool TryGetColor(int playerId, engine::Color& color) const;
    // The seat's colour tag, or false and an empty text.
    bool TryGetColorTag(int playerId, std::string& colorTag) const;

    static engine::AssetResult<ColorsConfig> Load(const engine::DataFolder& data, const std::string& path);

  private:
    const ColorData* Find(int playerId) const;

    mutable std::map<int, size_t> _colorTable;  // seat id → index in colorDatas, built on first use
    mutable bool _tableBuilt = false;
};

void ReadConfig(engine::ConfigReader& reader, ColorsConfig::ColorData& data);
void ReadConfig(engine::ConfigReader& reader, ColorsConfig& config);

}  // namespace game
