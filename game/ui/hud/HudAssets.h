#pragma once

#include <string>

#include "engine/assets/AssetResult.h"
#include "engine/assets/Template.h"
#include "game/ui/hud/HudStyle.h"
#include "game/ui/hud/PlayerHud.h"

namespace engine {
class ComponentRegistry;
class DataFolder;
class Scene;
}  // namespace engine

namespace game {

// The HUD's files of the data folder, read once: the layout, the templates it
// copies while racing and its style (data/UI/Hud/).
struct HudAssets {
    static constexpr const char* c_folder = "UI/Hud/";

    engine::Template layout;          // PlayerHud.json
    engine::Template lapTimer;        // LapTimer.json
    engine::Template feedEntry;       // FeedEntry.json
    engine::Template objectiveEntry;  // ObjectiveEntry.json
    HudStyle style;                   // HudStyle.json
    engine::Template nameplate;       // Nameplate.json (one plate over a rider)
    engine::Template circleOfTricks;  // CircleOfTricks.json (the ring near a rider)
    engine::Template mapTracker;      // MapTracker.json (the race's progress strip)
    engine::Template mapMarker;       // MapMarker.json (a rider's marker on the strip)

    // Every file's problems, naming file and field. The interface components are
    // registered in `registry` when they are not yet.
    static engine::AssetResult<HudAssets> Load(const engine::DataFolder& data,
                                               engine::ComponentRegistry& registry);

    HudTemplates Templates() const { return {&lapTimer, &feedEntry, &objectiveEntry}; }
    // A new HUD object in the scene, awake and laid out as authored.
    PlayerHud& CreateHud(engine::Scene& scene, std::uint64_t phaseSeed) const;
};

}  // namespace game
