/*
 * Fills the manager's settings and the split-screen layouts from configuration readers.
 * Out-of-range values are reported through the reader and kept out of the settings, and reading
 * goes on, so one pass can report several bad fields.
 */
#include "game/core/GameManagerSettings.h"

#include "engine/assets/ConfigReader.h"

namespace game {

namespace {

// Reads into a local first, so a rejected number never reaches the settings: -1 is reported and
// the earlier value stays, while 0 is accepted.
void ReadNonNegative(engine::ConfigReader& reader, std::string_view field, float& value) {
    float read = value;
    reader.Read(field, read);
    if (read < 0.0f) {
        reader.Member(field).Fail("expected a number of seconds, 0 or more");
        return;
    }
    value = read;
}

void ReadLayout(engine::ConfigReader& reader, std::string_view field,
                std::optional<SplitScreenConfig>& layout) {
    // An absent field leaves the layout as it was, normally unset.
    if (reader.Has(field)) {
        SplitScreenConfig config;
        reader.Read(field, config);
        layout = std::move(config);
    }
}

}  // namespace

void ReadConfig(engine::ConfigReader& reader, GameManagerSettings& settings) {
    ReadNonNegative(reader, "startWaitTime", settings.startWaitTime);
    ReadNonNegative(reader, "pauseExitHoldTime", settings.pauseExitHoldTime);
    ReadNonNegative(reader, "minimumLoadSceneTime", settings.minimumLoadSceneTime);
    reader.Require("homeScene", settings.homeScene);
    reader.Read("screenHeightPixels", settings.screenHeightPixels);
    if (settings.homeScene.empty()) {
        reader.Member("homeScene").Fail("expected a scene name");
    }
    // After the report the height still becomes positive, so 0 or -5 ends up as 720.
    if (settings.screenHeightPixels <= 0) {
        reader.Member("screenHeightPixels").Fail("expected a positive number of pixels");
        settings.screenHeightPixels = 720;
    }
}

void ReadConfig(engine::ConfigReader& reader, SplitScreenLayouts& layouts) {
    ReadLayout(reader, "onePlayer", layouts.onePlayer);
    ReadLayout(reader, "twoPlayer", layouts.twoPlayer);
    ReadLayout(reader, "threePlayer", layouts.threePlayer);
    ReadLayout(reader, "fourPlayer", layouts.fourPlayer);
}

}  // namespace game
