#pragma once

#include <array>
#include <string>

#include "engine/assets/AssetResult.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "game/ui/hud/TextFeedEntry.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// The authored look of the player HUD that is not part of its layout tree: the
// feed's importance rows, the gauges' colours and curves, the refresh rate.
struct HudStyle {
    std::array<TextFeedEntry::ImportanceSetup, TextFeedEntry::c_importanceRows> importanceSetups{};
    float updateRate = 0.2f;              // seconds between refreshes of the gauges and texts
    float rankTextNonNumeralSize = 0.5f;  // suffix size relative to the numeral
    engine::Color speedColorSlow = engine::Color::White();
    engine::Color speedColorFast{1.0f, 0.6f, 0.1f, 1.0f};
    engine::Curve bonusFillCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Color SpeedColor(float gauge) const;
};

void ReadConfig(engine::ConfigReader& reader, HudStyle& style);

}  // namespace game
