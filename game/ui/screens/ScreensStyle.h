#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// One tip of the loading screen: its title (a translation key, also its
// fallback), how long it shows and the name of its picture panel under the
// loading page's "Tips" object.
struct LoadingScreenTip {
    std::string nameOverride;
    float waitTime = 4.0f;
    std::string panelObject;
};

// The timings, curves and template files of the shared screens ("UI/Screens.json").
// Looks and placement live in the templates; this file holds what moves.
struct ScreensStyle {
    std::string mainHudTemplate = "UI/MainHud.json";
    std::string mapCardTemplate = "UI/MapCard.json";
    std::string lobbyEntryTemplate = "UI/LobbyEntry.json";

    // Track carousel.
    float mapScrollReachTime = 0.35f;
    engine::Curve mapScrollCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float cardSpacing = 420.0f;
    engine::Curve cardScalingCurve = engine::Curve::Linear(0.0f, 0.8f, 1.0f, 1.0f);
    float cardScalingDuration = 0.2f;
    engine::Color desaturatedTint{0.5f, 0.5f, 0.5f, 1.0f};

    // Lobby plates.
    int maxNameLength = 12;
    float plateAlphaFadeTime = 1.5f;
    engine::Curve plateFadeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Curve readyPopCurve = engine::Curve::Linear(0.0f, 1.4f, 1.0f, 1.0f);
    float readyPopTime = 0.3f;

    // Loading screen.
    float mapWaitTime = 3.0f;
    std::vector<LoadingScreenTip> loadingScreenTips;

    // The title over a track's intro.
    float introDuration = 4.0f;
    engine::Curve introFadeCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    // Cover and hold indicators.
    float fadeTime = 1.0f;
    engine::Curve fadeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float exitVisibleTime = 2.0f;
    engine::Curve exitFadeOutCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    static engine::AssetResult<ScreensStyle> Load(const engine::DataFolder& data,
                                                  const std::string& path = "UI/Screens.json");
};

void ReadConfig(engine::ConfigReader& reader, LoadingScreenTip& tip);
void ReadConfig(engine::ConfigReader& reader, ScreensStyle& style);

}  // namespace game
