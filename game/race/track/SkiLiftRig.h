#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace game {

// The objects of one ski lift under `lift` (whose pose the caller sets): a "Chair" that the lift's animation
// moves, with "Seat_i" (where a rider sits) and "CamPos_i" (where that rider's camera stands) per seat, plus
// the lift's look. The track builder makes the lift pair with it; the race makes further lifts the same way.
struct SkiLiftRig {
    engine::Ref<engine::GameObject> chair;
    engine::MeshPtr pylonMesh;  // in the lift's local space
    engine::MeshPtr chairMesh;  // in the chair's local space

    static SkiLiftRig Build(engine::GameObject& lift, int seats);
};

}  // namespace game
