/*
 * Reads the HUD's style from its config file and checks the values that the HUD later counts or
 * divides with. The style's reader goes through the feed's importance rows first, then the
 * scalars, colours and curve. Problems are reported on the member concerned.
 */
#include "game/ui/hud/HudStyle.h"

#include <vector>

#include "engine/assets/ConfigReader.h"

namespace game {
namespace {

void ReadColorField(engine::ConfigReader& reader, const char* field, engine::Color& color) {
    // The current colour is the starting value, so whatever the reader leaves untouched in rgba is
    // written back unchanged.
    engine::Vec4 rgba{color.r, color.g, color.b, color.a};
    reader.ReadColor(field, rgba);
    color = {rgba.r, rgba.g, rgba.b, rgba.a};
}

}  // namespace

void ReadConfig(engine::ConfigReader& reader, TextFeedEntry::ImportanceSetup& row) {
    reader.AllowOnly({"color", "popScale", "popTime", "bubbleHeight", "textSizeScale", "selfDestructTime"});
    ReadColorField(reader, "color", row.color);
    reader.Read("popScale", row.popScale)
        .Read("popTime", row.popTime)
        .Read("bubbleHeight", row.bubbleHeight)
        .Read("textSizeScale", row.textSizeScale)
        .Read("selfDestructTime", row.selfDestructTime);
}

void ReadConfig(engine::ConfigReader& reader, HudStyle& style) {
    reader.AllowOnly({"importanceSetups", "updateRate", "rankTextNonNumeralSize", "speedColorSlow",
                      "speedColorFast", "bonusFillCurve"});
    // Read into a vector because the style's array has a fixed size and could not show that the
    // file has too few rows.
    std::vector<TextFeedEntry::ImportanceSetup> rows;
    reader.Require("importanceSetups", rows);
    if (rows.size() < TextFeedEntry::c_importanceRows) {
        reader.Member("importanceSetups").Fail("needs a row for each of the three importances");
    }
    // Bounded by both sizes: surplus rows are ignored, and rows missing from the file keep their
    // defaults.
    for (size_t i = 0; i < style.importanceSetups.size() && i < rows.size(); ++i) {
        style.importanceSetups[i] = rows[i];
    }
    reader.Read("updateRate", style.updateRate).Read("rankTextNonNumeralSize", style.rankTextNonNumeralSize);
    // The HUD adds this to its refresh countdown, which at 0 would never rise above zero again.
    if (style.updateRate <= 0.0f) {
        reader.Member("updateRate").Fail("must be above 0");
    }
    // PlayerHud divides the font size by this to get the numeral's size.
    if (style.rankTextNonNumeralSize <= 0.0f) {
        reader.Member("rankTextNonNumeralSize").Fail("must be above 0");
    }
    ReadColorField(reader, "speedColorSlow", style.speedColorSlow);
    ReadColorField(reader, "speedColorFast", style.speedColorFast);
    reader.Read("bonusFillCurve", style.bonusFillCurve);
}

engine::Color HudStyle::SpeedColor(float gauge) const {
    return engine::Lerp(speedColorSlow, speedColorFast, gauge);
}

}  // namespace game
