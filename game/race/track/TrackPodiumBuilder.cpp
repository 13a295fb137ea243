#include "game/race/track/TrackPodiumBuilder.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Timeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MathOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/race/EndPodium.h"
#include "game/race/PodiumPlate.h"
#include "game/race/track/WinterLook.h"
#include "game/rider/camera/CameraLens.h"
#include "game/services/WorldLayers.h"

namespace game::TrackPodiumBuilder {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
namespace M = engine::MathOps;

namespace {

// Rank of each step from the left (seen from the track) and its height above the bank's top.
constexpr int c_ranks[c_places] = {2, 1, 3};
constexpr float c_heights[c_places] = {1.1f, 1.5f, 0.8f};
constexpr float c_stepWidth = 2.1f;
constexpr float c_sink = 5.0f;          // the base reaches down the slope below the podium
constexpr float c_plateHeight = 2.05f;  // the name plate's foot above the rider's feet

// The riders' cameras look across their rider at this point high behind the podium, so each sees its rider
// from the front, low in the picture (the finish panel stands in the middle of the player's view); they
// come in from a little further out and higher.
const Vec3 c_cameraTarget{0.0f, 5.3f, -9.0f};
constexpr float c_cameraStartOut = 3.0f;
constexpr float c_cameraStartUp = 1.5f;
// A rider stands sideways on its board, its body turned to its right: turned a quarter to its left it
// faces the track.
const engine::Quat c_standing = M::Look(-engine::kVecRight);

// The closing camera: in from the track towards the podium, then holding.
// It looks up a little, over the riders' heads: the podium stands in the lower part of the picture, below
// the result boards that come up over the upper part.
const Vec3 c_closingFrom{1.5f, 3.9f, 19.0f};
const Vec3 c_closingTo{0.0f, 3.1f, 15.0f};
const Vec3 c_closingLook{0.0f, 5.7f, 0.0f};
constexpr float c_closingTime = 6.0f;
constexpr float c_closingFieldOfView = 50.0f;

const Vec4 c_stepColours[c_places] = {
    {0.78f, 0.80f, 0.86f, 1.0f}, {0.97f, 0.80f, 0.22f, 1.0f}, {0.78f, 0.50f, 0.28f, 1.0f}};
const Vec4 c_trim{0.96f, 0.96f, 0.98f, 1.0f};
const Vec4 c_base{0.35f, 0.30f, 0.28f, 1.0f};
const Vec4 c_cupColours[c_places] = {
    {1.0f, 0.82f, 0.15f, 1.0f}, {0.82f, 0.84f, 0.90f, 1.0f}, {0.80f, 0.50f, 0.28f, 1.0f}};
const engine::Color c_numberColour{1.0f, 1.0f, 1.0f, 0.9f};

void PlaceLocal(GameObject& object, const Vec3& position, const engine::Quat& rotation) {
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
}

void DrawCup(engine::MeshBuilder& builder, const Vec4& colour) {
    builder.AddCylinder({0.0f, 0.05f, 0.0f}, 0.16f, 0.1f, 12, colour);
    builder.AddCylinder({0.0f, 0.25f, 0.0f}, 0.04f, 0.3f, 8, colour);
    builder.AddCone({0.0f, 0.75f, 0.0f}, 0.24f, -0.35f, 12, colour);
    builder.AddSphere({0.0f, 0.78f, 0.0f}, 0.05f, 6, 4, colour);
}

// A flat text on the step's front, read from the track.
engine::UiText& FrontText(GameObject& place, const char* name, float y, glm::vec2 size, float fontSize) {
    GameObject& object = place.CreateChild(name);
    PlaceLocal(object, {0.0f, y, c_depth * 0.5f + 0.02f}, M::Look(-engine::kVecForward));
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetWorldSize(size);
    canvas->SetMetresPerUnit(0.008f);
    canvas->SetFacesCamera(false);
    canvas->SetWorldTextResolution(2.0f);
    GameObject& area = object.CreateChild("Text");
    area.AddComponent<engine::RectTransform>()->Stretch();
    auto* text = area.AddComponent<engine::UiText>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->SetOutline(engine::Color::Black(), 3.0f);
    return *text;
}

// The closing camera and its slow move in, hidden until the podium shows it.
void BuildClosingCamera(GameObject& podium, EndPodium& logic) {
    GameObject& sequence = podium.CreateChild("EndCamera");
    GameObject& cameraObject = sequence.CreateChild("Camera");
    PlaceLocal(cameraObject, c_closingFrom, M::Look(c_closingLook - c_closingFrom));
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->SetFieldOfView(c_closingFieldOfView);
    camera->SetFarClip(CameraLens::c_raceFarClip);
    camera->SetBackground(glm::vec4(WinterLook::c_horizon, 1.0f));
    camera->SetSkyZenith(glm::vec4(WinterLook::c_zenith, 1.0f));
    // The shared world only: what one player alone sees stays out of the shot.
    WorldLayers::EnsureDefined();
    camera->SetCullingMask(engine::Layers::kEverything & ~WorldLayers::PrivateLayersMask());

    auto data = std::make_shared<engine::TimelineData>();
    data->duration = c_closingTime;
    std::vector<engine::ChannelKey> positions;
    std::vector<engine::ChannelKey> rotations;
    constexpr int c_keys = 13;
    for (int i = 0; i < c_keys; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(c_keys - 1);
        const float eased = s * s * (3.0f - 2.0f * s);
        const Vec3 at = c_closingFrom + (c_closingTo - c_closingFrom) * eased;
        positions.push_back({s * c_closingTime, engine::ChannelValue::FromVector(at)});
        rotations.push_back(
            {s * c_closingTime, engine::ChannelValue::FromRotation(M::Look(c_closingLook - at))});
    }
    engine::TimelineTransformTrack move;
    move.target = "Camera";
    move.position = engine::ChannelTrack("position", engine::ChannelKind::Vector, std::move(positions));
    move.rotation = engine::ChannelTrack("rotation", engine::ChannelKind::Rotation, std::move(rotations));
    data->transforms.push_back(std::move(move));
    auto* timeline = sequence.AddComponent<engine::Timeline>(std::move(data));
    timeline->playOnEnable = true;
    sequence.SetActive(false);
    logic.endCameraCutscene = &sequence;
    logic.endGameCamera = camera;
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
    const engine::Quat facing = M::Look(glm::normalize(Vec3(across.x, 0.0f, across.z)));
    // Off the running surface it stands on the top of the bank, level: raised by what the slope climbs over
    // half its length, so its uphill end stands on the snow rather than in it (the base reaches down).
    const bool beside = std::abs(offset) > frame.width * 0.5f;
    const float flat = std::max(glm::length(glm::vec2(frame.forward.x, frame.forward.z)), 1e-3f);
    const float climb = std::abs(frame.forward.y) / flat * (c_halfLength + 0.2f);
    const Vec3 base =
        frame.Across(offset) + engine::kVecUp * ((beside ? description.edgeHeight : 0.0f) + climb);
    GameObject& podium = parent.CreateChild("EndPodium");
    podium.GetTransform().SetPositionAndRotation(base, facing);
    auto* logic = podium.AddComponent<EndPodium>();
    const engine::Mat4 pose = glm::translate(engine::Mat4(1.0f), base) * glm::mat4_cast(facing);
    look.SetTransform(pose);
    look.AddBox({0.0f, -c_sink * 0.5f, 0.0f}, {c_halfLength * 2.0f + 0.4f, c_sink, c_depth + 0.4f}, c_base);

    GameObject& target = podium.CreateChild("CameraPov");
    PlaceLocal(target, c_cameraTarget, engine::kIdentityRotation);
    logic->cameraPov = &target.GetTransform();
    for (int i = 0; i < c_places; ++i) {
        const int rank = c_ranks[i];
        const float height = c_heights[i];
        // The podium faces the track (its +z): seen from there its +x is on the left.
        const float x = (1.0f - static_cast<float>(i)) * c_stepWidth;
        GameObject& place = podium.CreateChild("Place_" + std::to_string(rank));
        PlaceLocal(place, {x, 0.0f, 0.0f}, engine::kIdentityRotation);
        place.SetLayer(track.layers.track);
        auto* step = place.AddComponent<engine::BoxCollider>();
        step->SetSize({c_stepWidth, height + 1.0f, c_depth});
        step->SetCenter({0.0f, (height - 1.0f) * 0.5f, 0.0f});
        look.AddBox({x, height * 0.5f, 0.0f}, {c_stepWidth - 0.05f, height, c_depth}, c_stepColours[i]);
        look.AddBox({x, height + 0.03f, 0.0f}, {c_stepWidth - 0.02f, 0.06f, c_depth + 0.02f}, c_trim);

        EndPodium::PodiumPlace entry;
        entry.rank = rank;
        GameObject& spawn = place.CreateChild("SpawnPoint");
        PlaceLocal(spawn, {0.0f, height, 0.0f}, c_standing);
        entry.spawnPoint = &spawn.GetTransform();
        // The camera comes in from the track side, already turned towards the podium's camera point.
        const Vec3 riderAt{0.0f, height, 0.0f};
        const Vec3 out = glm::normalize(Vec3(riderAt.x + x - c_cameraTarget.x, 0.0f, -c_cameraTarget.z));
        const Vec3 camAt = riderAt + out * c_cameraStartOut + engine::kVecUp * c_cameraStartUp;
        GameObject& pov = place.CreateChild("CameraPov");
        PlaceLocal(pov, camAt, M::Look(-out));
        entry.cameraPov = &pov.GetTransform();

        GameObject& cup = place.CreateChild("Cup");
        PlaceLocal(cup, {0.72f, height, -0.45f}, engine::kIdentityRotation);
        engine::MeshBuilder cupLook;
        DrawCup(cupLook, c_cupColours[rank - 1]);
        track.visuals.push_back({&cup, cupLook.Build()});
        entry.cup = &cup;

        entry.timeText = &FrontText(place, "TimeText", height - 0.22f, {250.0f, 50.0f}, 42.0f);
        engine::UiText& number = FrontText(place, "Number", (height - 0.4f) * 0.5f, {100.0f, 56.0f}, 52.0f);
        number.SetText(std::to_string(rank));
        number.SetColor(c_numberColour);
        entry.nameText = &PodiumPlate::Create(spawn, c_plateHeight);
        logic->podiumPlaces.push_back(entry);
    }
    BuildClosingCamera(podium, *logic);
    return podium;
}

}  // namespace game::TrackPodiumBuilder
