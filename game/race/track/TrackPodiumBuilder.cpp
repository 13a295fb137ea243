/*
 * Chooses where the podium stands and builds it as game objects, solid steps and drawn boxes that
 * must agree in position. DefaultPlace yields a distance and an offset; Build takes the line's
 * frame and an offset, and derives one upright pose that serves both the podium object and the
 * world-space mesh. Local +z points to the track, so cameras are placed at positive z and look
 * back. Steps go into the shared mesh, while each cup gets its own mesh so it can be shown or
 * hidden alone.
 */
#include "game/race/track/TrackPodiumBuilder.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"

namespace game::TrackPodiumBuilder {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

// Rank of each step from the left (seen from the track) and its height above the bank's top.
constexpr int c_ranks[c_places] = {2, 1, 3, 4};
// Indexed by position like c_ranks, not by rank: entry 1 is the winner's step at 1.2.
constexpr float c_heights[c_places] = {0.9f, 1.2f, 0.6f, 0.3f};
// Four steps make 8.4, which is twice c_halfLength; change the two together or the base no longer
// fits the steps.
constexpr float c_stepWidth = 2.1f;
constexpr float c_sink = 5.0f;  // the base reaches down the slope below the podium

const Vec4 c_stepColours[c_places] = {{0.75f, 0.77f, 0.82f, 1.0f},
                                      {0.95f, 0.78f, 0.20f, 1.0f},
                                      {0.72f, 0.45f, 0.25f, 1.0f},
                                      {0.45f, 0.55f, 0.70f, 1.0f}};
const Vec4 c_base{0.35f, 0.30f, 0.28f, 1.0f};
// Indexed by rank - 1, unlike the step colours, which follow the position.
const Vec4 c_cupColours[3] = {
    {1.0f, 0.82f, 0.15f, 1.0f}, {0.82f, 0.84f, 0.90f, 1.0f}, {0.80f, 0.50f, 0.28f, 1.0f}};

void PlaceLocal(GameObject& object, const Vec3& position, const engine::Quat& rotation) {
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
}

void DrawCup(engine::MeshBuilder& builder, const Vec4& colour) {
    builder.AddCylinder({0.0f, 0.05f, 0.0f}, 0.12f, 0.1f, 10, colour);
    builder.AddCylinder({0.0f, 0.2f, 0.0f}, 0.03f, 0.2f, 6, colour);
    // The negative height turns the cone upside down: from its rim at 0.55 it narrows to a tip at
    // 0.3, the top of the stem.
    builder.AddCone({0.0f, 0.55f, 0.0f}, 0.16f, -0.25f, 10, colour);
}

}  // namespace

TrackPodium DefaultPlace(const CenterLine& line, const TrackDescription& track) {
    TrackPodium place;
    // Clamped because a track may end sooner than the run-out distance after its finish.
    place.at = std::min(track.finish.at + c_runOutDistance, line.Length());
    const float side = track.finishLift.offset < 0.0f ? 1.0f : -1.0f;
    // With a width of 10 and an edge of 2 the centre lies 9 out, so the step fronts are at 8, one
    // beyond the bank's end at 7.
    place.offset = side * (line.At(place.at).width * 0.5f + track.edgeWidth + c_depth);
    return place;
}

GameObject& Build(GameObject& parent, const TrackFrame& frame, float offset,
                  const TrackDescription& description, engine::MeshBuilder& look, BuiltTrack& track) {
    // Upright, facing the centre line; its local x runs along the track.
    const float side = offset < 0.0f ? -1.0f : 1.0f;
    const Vec3 across = frame.right * -side;
    // Dropping y keeps the podium upright on a banked track.
    const engine::Quat facing = engine::MathOps::Look(glm::normalize(Vec3(across.x, 0.0f, across.z)));
    // Off the running surface it stands on the top of the bank.
    const bool beside = std::abs(offset) > frame.width * 0.5f;
    const Vec3 base = frame.Across(offset) + engine::kVecUp * (beside ? description.edgeHeight : 0.0f);
    GameObject& podium = parent.CreateChild("EndPodium");
    podium.GetTransform().SetPositionAndRotation(base, facing);
    const engine::Mat4 pose = glm::translate(engine::Mat4(1.0f), base) * glm::mat4_cast(facing);
    look.SetTransform(pose);
    // The top of the base is at local y = 0, where the steps begin, and it juts out 0.2 on every
    // side.
    look.AddBox({0.0f, -c_sink * 0.5f, 0.0f}, {c_halfLength * 2.0f + 0.4f, c_sink, c_depth + 0.4f}, c_base);
    const engine::Quat turned = engine::MathOps::Look(-engine::kVecForward);
    for (int i = 0; i < c_places; ++i) {
        const int rank = c_ranks[i];
        const float height = c_heights[i];
        // Centres the row on the podium: -3.15, -1.05, 1.05, 3.15.
        const float x = (static_cast<float>(i) - 1.5f) * c_stepWidth;
        GameObject& place = podium.CreateChild("Place_" + std::to_string(rank));
        PlaceLocal(place, {x, 0.0f, 0.0f}, engine::kIdentityRotation);
        place.SetLayer(track.layers.track);
        auto* step = place.AddComponent<engine::BoxCollider>();
        // The collider goes 1 below the step into the base while its top stays at the drawn
        // height: for 1.2 it is 2.2 tall, centred at 0.1, spanning -1.0 to 1.2.
        step->SetSize({c_stepWidth, height + 1.0f, c_depth});
        step->SetCenter({0.0f, (height - 1.0f) * 0.5f, 0.0f});
        // Drawn slightly narrower than the collider, so a thin gap shows between steps while the
        // solid surface has none.
        look.AddBox({x, height * 0.5f, 0.0f}, {c_stepWidth - 0.05f, height, c_depth}, c_stepColours[i]);
        PlaceLocal(place.CreateChild("SpawnPoint"), {0.0f, height, 0.0f}, engine::kIdentityRotation);
        // The rider's camera stands in front of the step, a little above, looking back at it.
        GameObject& pov = place.CreateChild("CameraPov");
        PlaceLocal(pov, {0.0f, height + 1.6f, 4.5f}, engine::MathOps::Look(Vec3(0.0f, -0.6f, -4.5f)));
        if (rank <= 3) {
            GameObject& cup = place.CreateChild("Cup");
            PlaceLocal(cup, {0.75f, height, -0.6f}, engine::kIdentityRotation);
            // No transform is set here, since the mesh is in the cup's own space and follows the
            // cup object.
            engine::MeshBuilder cupLook;
            DrawCup(cupLook, c_cupColours[rank - 1]);
            track.visuals.push_back({&cup, cupLook.Build()});
        }
    }
    PlaceLocal(podium.CreateChild("CameraPov"), {0.0f, 1.5f, 0.0f}, turned);
    GameObject& endCamera = podium.CreateChild("EndCamera");
    // The view direction meets the podium's centre at y = 1.2, the top of the winner's step.
    PlaceLocal(endCamera, {0.0f, 2.5f, 11.0f}, engine::MathOps::Look(Vec3(0.0f, -1.3f, -11.0f)));
    return podium;
}

}  // namespace game::TrackPodiumBuilder
