/*
 * Reads the HUD's layout, templates and style through one reader, and builds player HUDs from the
 * result.
 */
#include "game/ui/hud/HudAssets.h"

#include "engine/core/GameObject.h"
#include "game/ui/hud/UiFileReader.h"

namespace game {

engine::AssetResult<HudAssets> HudAssets::Load(const engine::DataFolder& data,
                                               engine::ComponentRegistry& registry) {
    UiFileReader reader(data, registry, c_folder);
    HudAssets assets;
    reader.Read("PlayerHud.json", assets.layout);
    reader.Read("LapTimer.json", assets.lapTimer);
    reader.Read("FeedEntry.json", assets.feedEntry);
    reader.Read("ObjectiveEntry.json", assets.objectiveEntry);
    reader.Read("Nameplate.json", assets.nameplate);
    reader.Read("CircleOfTricks.json", assets.circleOfTricks);
    reader.Read("MapTracker.json", assets.mapTracker);
    reader.Read("MapMarker.json", assets.mapMarker);
    reader.ReadConfig("HudStyle.json", assets.style);
    // Reached whatever the reads above met, so one load can report the problems of several files.
    return reader.Finish(std::move(assets));
}

PlayerHud& HudAssets::CreateHud(engine::Scene& scene, std::uint64_t phaseSeed) const {
    engine::GameObject& root = layout.Instantiate(scene);
    // Templates() holds pointers into this object, so it must stay in place while the HUD uses
    // them.
    return *root.AddComponent<PlayerHud>(style, Templates(), phaseSeed);
}

}  // namespace game
