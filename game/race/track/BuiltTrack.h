#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticGeometry.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"
#include "game/race/track/TrackLayers.h"

namespace game {

// One object the builder made for an entry of the description (index into its list).
struct TrackPiece {
    engine::Ref<engine::GameObject> object;
    std::size_t index = 0;
};

// A piece that moves or can be removed (props, lift chairs) and so is drawn with its own mesh in its object's
// local space, not merged into the static chunks.
struct TrackVisual {
    engine::Ref<engine::GameObject> object;
    engine::MeshPtr mesh;
};

// What TrackBuilder made in a scene. The race and rider code attach their behaviour to the pieces
// (checkpoints, finish line, props, lifts) and find places by anchor name.
struct BuiltTrack {
    TrackDescription description;
    std::shared_ptr<const CenterLine> line;
    TrackLayers layers;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> surface;  // the snow, on the "Track" layer
    std::vector<TrackPiece> ramps;
    std::vector<TrackPiece> rails;
    std::vector<TrackPiece> dividers;            // index into branches; children "Segment_i" (solid boxes)
    std::vector<TrackPiece> checkpoints;         // each has a child "ResetPosition"
    std::vector<TrackPiece> lessons;             // named by their id; each has a child "RetryPosition"
    engine::Ref<engine::GameObject> finishLine;  // trigger volume; child "QueuePoint"
    std::vector<TrackPiece> resetSurfaces;       // index into resetSurfaces; the floor below all has none
    engine::Ref<engine::GameObject> resetFloor;
    std::vector<TrackPiece> gaps;  // the floor of each gap (a solid box below the snow)
    std::vector<TrackPiece> props;
    engine::Ref<engine::GameObject> finishLift;  // children "Chair"/"Seat_i" and "Chair"/"CamPos_i"
    engine::Ref<engine::GameObject> startLift;
    // "SpawnPoint_0".."SpawnPoint_3", "FinishLine", "QueuePoint", "SkiLiftFinish", "SkiLiftStart",
    // "EndPodium" (TrackPodiumBuilder) and "IntroTimeline" (TrackIntroFlight, inactive until played).
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> anchors;

    engine::MaterialPtr material;
    engine::MaterialPtr snowMaterial;         // the snow surface (ShaderKind::Snow)
    std::vector<engine::StaticChunk> chunks;  // the merged static look of the track (snow with a far level)
    std::vector<TrackVisual> visuals;
    std::size_t collisionTriangles = 0;

    // The anchor with that name, or null.
    engine::GameObject* Anchor(std::string_view name) const {
        auto it = anchors.find(name);
        return it != anchors.end() ? it->second.Get() : nullptr;
    }
};

}  // namespace game
