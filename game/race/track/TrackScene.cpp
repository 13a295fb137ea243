/*
 * Defers all track work to scene load: registration only stores a callback, which loads the
 * description, builds the track and hands it on, or logs the error and stops.
 */
#include "game/race/track/TrackScene.h"

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"

namespace game {

void RegisterTrackScene(engine::SceneManager& scenes, const engine::DataFolder& data, const std::string& id,
                        std::function<void(engine::Scene&, const BuiltTrack&)> then) {
    const engine::DataFolder* folder = &data;
    // The id and the follow-up are held by value, as the callback runs after this function has
    // returned; only the folder is held by pointer.
    scenes.RegisterScene(id, [folder, id, then = std::move(then)](engine::Scene& scene) {
        engine::AssetResult<TrackDescription> description = TrackLoader::Load(*folder, id);
        if (!description) {
            engine::Log::Error(description.Error());
            return;
        }
        const BuiltTrack& track = TrackBuilder::Build(*description, scene);
        if (then) {
            then(scene, track);
        }
    });
}

}  // namespace game
