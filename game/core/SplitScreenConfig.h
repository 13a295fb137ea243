#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/CameraView.h"

namespace engine {
class ConfigReader;
}

namespace game {

// The screen layout for one rider count: which part of the screen each seat gets,
// in normalised coordinates with the origin at the lower left.
class SplitScreenConfig {
  public:
    struct RectHolder {
        int designatedPlayer = 0;
        engine::ViewportRect rect{0.0f, 0.0f, 0.0f, 0.0f};

        // The rectangle squeezed into the band below the controller service's
        // overlay: x and width stay, y and height shrink by (1 - overlay share).
        engine::ViewportRect GetAdjustedRect(float webViewHeightPixels, float screenHeightPixels) const;
    };

    // Name of the HUD layout the game overlay copies for this rider count.
    std::string parentScreen;
    std::vector<RectHolder> splitRects;

    // The entry for a seat id; an all-zero holder with an error log when none.
    RectHolder GetRect(int playerId) const;

  private:
    mutable std::map<int, RectHolder> _rectTable;
    mutable bool _tableBuilt = false;
};

void ReadConfig(engine::ConfigReader& reader, SplitScreenConfig::RectHolder& holder);
void ReadConfig(engine::ConfigReader& reader, SplitScreenConfig& config);

}  // namespace game
