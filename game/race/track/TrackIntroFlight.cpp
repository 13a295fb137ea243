#include "game/race/track/TrackIntroFlight.h"

#include <algorithm>
#include <string>

#include "engine/anim/Timeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MathOps.h"
#include "engine/render/Camera.h"
#include "game/race/track/WinterLook.h"
#include "game/rider/camera/CameraLens.h"
#include "game/services/WorldLayers.h"

namespace game::TrackIntroFlight {

using engine::ChannelKey;
using engine::ChannelValue;
using engine::Vec3;

namespace {

constexpr float c_keySpacing = 0.25f;      // seconds between two keys of the flight
constexpr float c_flightShare = 0.6f;      // of the time spent flying up the track; the rest closes in
constexpr float c_longestFlight = 320.0f;  // metres of track flown over at most
constexpr float c_lookAhead = 35.0f;       // metres uphill the camera looks while flying
constexpr float c_endDistance = 13.0f;     // the last pose: this far downhill of the spawn points
constexpr float c_endHeight = 3.0f;
constexpr float c_fieldOfView = 55.0f;

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Where the camera is and what it looks at, t seconds into the flight.
struct Shot {
    Vec3 position;
    Vec3 target;
};

Shot ShotAt(const CenterLine& line, const TrackDescription& track, float t) {
    const float duration = track.intro.duration;
    const float spawn = track.spawn.at;
    const float end = std::min(spawn + c_endDistance, line.Length());
    const float start =
        std::clamp(std::min(line.Length() * 0.5f, spawn + c_longestFlight), end, line.Length());
    const Vec3 riders = line.At(spawn).Across(0.0f, 1.4f);
    const float flight = duration * c_flightShare;
    if (t < flight) {
        // Up the track, coming down from the height, looking uphill ahead.
        const float s = SmoothStep(t / flight);
        const float distance = start + (end + 6.0f - start) * s;
        const float height = track.intro.height + (c_endHeight + 3.0f - track.intro.height) * s;
        const Vec3 ahead = line.At(std::max(distance - c_lookAhead, spawn)).Across(0.0f, 1.0f);
        const float focus = SmoothStep((t / flight - 0.6f) / 0.4f);  // turning to the riders at the end
        return {line.At(distance).Across(0.0f, height), ahead + (riders - ahead) * focus};
    }
    // Closing in on the riders, lowering a little.
    const float s = SmoothStep((t - flight) / std::max(duration - flight, 0.01f));
    const float distance = end + 6.0f * (1.0f - s);
    const float height = c_endHeight + 3.0f * (1.0f - s);
    return {line.At(distance).Across(1.5f * s, height), riders};
}

}  // namespace

std::shared_ptr<const engine::TimelineData> Flight(const CenterLine& line, const TrackDescription& track) {
    auto data = std::make_shared<engine::TimelineData>();
    const float duration = track.intro.duration;
    data->duration = duration;
    std::vector<ChannelKey> positions;
    std::vector<ChannelKey> rotations;
    const int keys = std::max(2, static_cast<int>(duration / c_keySpacing) + 1);
    for (int i = 0; i < keys; ++i) {
        const float t = duration * static_cast<float>(i) / static_cast<float>(keys - 1);
        const Shot shot = ShotAt(line, track, t);
        positions.push_back({t, ChannelValue::FromVector(shot.position)});
        rotations.push_back(
            {t, ChannelValue::FromRotation(engine::MathOps::Look(shot.target - shot.position))});
    }
    engine::TimelineTransformTrack camera;
    camera.target = "Camera";
    camera.position = engine::ChannelTrack("position", engine::ChannelKind::Vector, std::move(positions));
    camera.rotation = engine::ChannelTrack("rotation", engine::ChannelKind::Rotation, std::move(rotations));
    data->transforms.push_back(std::move(camera));
    for (int i = 0; i < 4; ++i) {
        data->markers.Add(
            std::max(0.0f, duration - c_firstCheerBeforeEnd + c_cheerSpacing * static_cast<float>(i)),
            "Cheer_" + std::to_string(i));
    }
    data->markers.Add(duration, "introEnd");
    return data;
}

void Attach(engine::GameObject& intro, const CenterLine& line, const TrackDescription& track) {
    std::shared_ptr<const engine::TimelineData> flight = Flight(line, track);
    engine::GameObject& cameraObject = intro.CreateChild("Camera");
    const Shot first = ShotAt(line, track, 0.0f);
    cameraObject.GetTransform().SetPositionAndRotation(first.position,
                                                       engine::MathOps::Look(first.target - first.position));
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->SetFieldOfView(c_fieldOfView);
    camera->SetFarClip(CameraLens::c_raceFarClip);
    camera->SetBackground(glm::vec4(WinterLook::c_horizon, 1.0f));
    camera->SetSkyZenith(glm::vec4(WinterLook::c_zenith, 1.0f));
    // The shared world only: what one player alone sees (lap signs, name plates) stays out of the shot.
    std::uint32_t mask = engine::Layers::kEverything;
    for (const auto& names : {WorldLayers::c_worldLayerNames, WorldLayers::c_worldUILayerNames}) {
        for (std::string_view name : names) {
            mask &= ~engine::Layers::Bit(engine::Layers::NameToLayer(name));
        }
    }
    camera->SetCullingMask(mask);
    intro.AddComponent<engine::Timeline>(std::move(flight));
    intro.SetActive(false);
}

}  // namespace game::TrackIntroFlight
