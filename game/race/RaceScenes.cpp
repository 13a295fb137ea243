/*
 * Finds the scene name to load for an asset and registers the scene first if it is not known yet.
 */
#include "game/race/RaceScenes.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/race/RaceTrackObjects.h"

namespace game {

namespace {
constexpr std::string_view c_trackScenePrefix = "Tracks/";
}  // namespace

std::string ResolveRaceScene(engine::SceneManager& scenes, const engine::DataFolder* data,
                             const std::string& asset) {
    if (scenes.HasScene(asset)) {
        return asset;
    }
    if (asset.starts_with(c_trackScenePrefix) && data) {
        // "Tracks/abc" gives the id "abc". The id is what gets returned, so the caller must load
        // the returned name, not the asset name.
        const std::string id = asset.substr(c_trackScenePrefix.size());
        if (!scenes.HasScene(id)) {
            RegisterRaceTrackScene(scenes, *data, id);
        }
        return id;
    }
    engine::Log::Warning("Scene '" + asset + "' has no contents yet; an empty scene stands in");
    scenes.RegisterScene(asset, [](engine::Scene&) {});
    return asset;
}

}  // namespace game
