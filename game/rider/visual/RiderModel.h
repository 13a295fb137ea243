#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/rider/visual/RiderPalette.h"

namespace engine {
class GameObject;
}

namespace game {

// A rider drawn from rigid parts so that tricks, spins, poses, falls and
// gestures read clearly from a television sofa: the board, then hips with
// the torso, the head with its headwear and goggles, two arms and two legs
// of thigh and shin. The rider stands sideways on the board (chest to +X,
// the board along +Z, the direction of travel), knees bent.
//
//   <parent>
//     Board                 "BoardRenderer" (its own mesh)
//     Body                  "BodyRenderer": every body part merged into one mesh
//     Hips                  (crouch lowers it)
//       Torso
//         Head
//         Arm_L, Arm_R      (pivot at the shoulder)
//       Thigh_L, Thigh_R    (pivot at the hip)
//         Shin_L, Shin_R    (pivot at the knee)
//
// The body parts are posed objects without renderers: after each pose the
// body is merged into one mesh, so a rider is two draw calls (body and
// board) in each view, and a ghost's dither on the body covers all of it.
struct RiderModel {
    enum Part { Board, Hips, Torso, Head, ArmL, ArmR, ThighL, ThighR, ShinL, ShinR, c_partCount };
    static constexpr const char* c_partNames[c_partCount] = {
        "Board", "Hips", "Torso", "Head", "Arm_L", "Arm_R", "Thigh_L", "Thigh_R", "Shin_L", "Shin_R"};

    std::array<engine::Ref<engine::Transform>, c_partCount> parts;
    std::array<engine::MeshPtr, c_partCount> partMeshes;  // in each part's own space
    engine::Ref<engine::Transform> body;                  // carries the merged body
    engine::MeshPtr bodyMesh;
    // The rest pose (local positions and rotations) the poser offsets from.
    std::array<engine::Vec3, c_partCount> restPositions{};
    std::array<engine::Quat, c_partCount> restRotations{};
    float hipHeight = 0.0f;    // of the hips above the board at rest
    float legLength = 0.0f;    // of the thigh, and of the shin
    float footSpacing = 0.0f;  // each foot's distance from the board's middle

    // Rewrites the merged body mesh from the parts' current pose.
    void MergeBody() const;
    // Draws the parts again in another look of the same build (a new colour or board).
    void Repaint(const RiderPalette::Look& look);
    // The parts' meshes in a look, each in its part's own space.
    static std::array<engine::MeshPtr, c_partCount> DrawParts(const RiderPalette::Look& look);

    // Builds the parts under `parent` (the rider's spin root) with the look's
    // colours; the parts go into `material`'s renderers, lit with the world.
    static RiderModel Build(engine::GameObject& parent, const RiderPalette::Look& look,
                            const engine::MaterialPtr& material);
};

}  // namespace game
