#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/Template.h"
#include "game/services/SoundLibrary.h"

namespace game {

// What a track's props show and sound like beyond their shape, and which boxes stand on it:
// data/Tracks/Kits/<id>.json, named by the track ("propKit"). Effects are templates (pooled
// where the race's pools hold them), sounds lists of clips of the data folder.
//
//   {"breakable": {"fxToSpawnOnImpact": "Templates/Fx/WoodSplinters.json",
//                  "destroyedObject": "Templates/Fx/CrateDebris.json",
//                  "breakSounds": ["Sounds/prop_break_wood.wav"], "volumeScale": 1},
//    "bouncer": {"collisionFx": "Templates/Fx/SnowBurst.json", "breakSounds": [...], "volumeScale": 0.7},
//    "trickBox": {"prefabs": ["Templates/Props/TrickBox.json"], "respawnTime": 5,
//                 "pickupFx": "Templates/Fx/BoxPickup.json"},
//    "poseBox": {...},
//    "liftSounds": [{"event": "prepareSit", "clips": ["Sounds/prop_ski_lift.wav"], "volumeScale": 0.6}]}
struct PropKit {
    struct Obstacle {
        std::optional<engine::Template> impactFx;  // breakable: at the contact; bouncer: its collisionFx
        std::optional<engine::Template> destroyedObject;  // breakable: in its place once broken
        SoundsList breakSounds;
        float volumeScale = 1.0f;
    };
    struct Box {
        std::vector<engine::Template> prefabs;  // picked at random by the box's spawner
        float respawnTime = 0.0f;               // seconds; 0: a taken box never comes back
        std::optional<engine::Template> pickupFx;
    };
    // A sound of the lifts' animation: a clip of the list on the lift's own voice at the event.
    struct LiftSound {
        std::string event;
        SoundsList clips;
        float volumeScale = 1.0f;
    };

    Obstacle breakable;
    Obstacle bouncer;
    Box trickBox;
    Box poseBox;
    std::vector<LiftSound> liftSounds;

    static std::string PathOf(const std::string& id) { return "Tracks/Kits/" + id + ".json"; }
    // Every template named is loaded and checked; a problem fails the load naming the file and
    // the field. Missing clips are warnings (silent sounds), as everywhere.
    static engine::AssetResult<PropKit> Load(const engine::DataFolder& data, const std::string& id);
};

}  // namespace game
