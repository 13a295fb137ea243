/*
 * Creates the objects and the two meshes of one lift, handing the same seat count and spacing to
 * the seat objects and to the bench mesh.
 */
#include "game/race/track/SkiLiftRig.h"

#include <algorithm>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "game/race/track/TrackPieceMeshes.h"

namespace game {

namespace {
constexpr float c_seatSpacing = 1.1f;
constexpr float c_chairHeight = 2.5f;
}  // namespace

SkiLiftRig SkiLiftRig::Build(engine::GameObject& lift, int seats) {
    // A count of zero or less still gives a chair with one seat.
    seats = std::max(seats, 1);
    SkiLiftRig rig;
    engine::GameObject& chair = lift.CreateChild("Chair");
    chair.GetTransform().SetLocalPosition({0.0f, c_chairHeight, 0.0f});
    for (int s = 0; s < seats; ++s) {
        // Centres the row on the chair: 2 seats sit at x -0.55 and 0.55, 3 seats at -1.1, 0 and
        // 1.1.
        const float x = (static_cast<float>(s) - 0.5f * static_cast<float>(seats - 1)) * c_seatSpacing;
        chair.CreateChild("Seat_" + std::to_string(s)).GetTransform().SetLocalPosition({x, 0.1f, 0.0f});
        chair.CreateChild("CamPos_" + std::to_string(s)).GetTransform().SetLocalPosition({x, 1.5f, 5.0f});
    }
    rig.chair = &chair;
    engine::MeshBuilder pylon;
    TrackPieceMeshes::DrawLiftPylon(pylon, c_chairHeight + 4.5f);
    rig.pylonMesh = pylon.Build();
    engine::MeshBuilder bench;
    TrackPieceMeshes::DrawLiftChair(bench, seats, c_seatSpacing);
    rig.chairMesh = bench.Build();
    return rig;
}

}  // namespace game
