/*
 * Runs bots down one track without the menus or a match. Start loads the track and the riders'
 * data, builds the track in the active scene and creates one rider with a pilot per bot. From then
 * on three hooks do the work: polling steers the bots, the end of the frame measures them, and the
 * end of the run writes their tallies to the report. The hooks, the bots and the data they refer
 * to live in one Sandbox, which the host keeps.
 */
#include "app/RideSandbox.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/boot/pilot/RiderPilot.h"
#include "game/core/GameManager.h"
#include "game/race/RacingModes.h"
#include "game/race/RiderPresentation.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"
#include "game/race/track/TrackProps.h"
#include "game/rider/PlayerController.h"
#include "game/rider/animation/RiderAnimation.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/config/RiderAssets.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"
#include "game/rider/props/PropKit.h"

namespace app {

namespace {

// The time step given to the pilot, matching the main loop's fixed frame.
constexpr float c_frame = 1.0f / 60.0f;

// What one bot did during the run.
struct RideTally {
    float topSpeed = 0.0f;  // m/s over the snow
    int jumps = 0;
    int tricks = 0;
    int spins = 0;
    float railSeconds = 0.0f;
    int failedLandings = 0;
    int resets = 0;
    int smashed = 0;
};

class SandboxBot {
  public:
    // `route`: the bot's number, which picks its lanes where the track splits.
    SandboxBot(game::PlayerController& rider, const game::BuiltTrack& track, std::uint32_t route)
        : _rider(rider), _pilot(track.line, track.description, route) {
        // The handlers capture this, so a bot must not move once built. That is why the sandbox
        // holds its bots by unique_ptr: the vector can grow without changing their addresses.
        _subscriptions.push_back(_rider.OnStartJump.Subscribe([this] { ++_tally.jumps; }));
        _subscriptions.push_back(_rider.OnTrickSuccess.Subscribe(
            [this](const game::TrickConfig*, const game::PoseConfig*, float) { ++_tally.tricks; }));
        _subscriptions.push_back(_rider.OnSpinSuccess.Subscribe([this](float, float) { ++_tally.spins; }));
        _subscriptions.push_back(
            _rider.OnLand.Subscribe([this](bool safe) { _tally.failedLandings += safe ? 0 : 1; }));
        _subscriptions.push_back(_rider.OnReset.Subscribe([this] { ++_tally.resets; }));
        _subscriptions.push_back(
            _rider.OnObstacleSmahsed.Subscribe([this](game::IHittable*) { ++_tally.smashed; }));
    }

    // Before the frame's fixed steps, as a phone's input would arrive.
    void Steer() {
        // Look comes first: it gives the pilot this frame's view of the rider, from which the
        // input and the wish to reset are then taken.
        _pilot.Look(_rider, c_frame);
        game::FeedRiderInput(_rider, _pilot);
        if (_pilot.WantsReset()) {
            _rider.ResetPosition(true);
        }
    }

    void Measure(float frameDt) {
        // The vertical part is left out, so a long fall does not raise the top speed: a velocity
        // of (3, -20, 4) counts as 5 m/s.
        const engine::Vec3 v = _rider.GetDirectionalSpeed();
        _tally.topSpeed = std::max(_tally.topSpeed, glm::length(engine::Vec3(v.x, 0.0f, v.z)));
        // Adds the whole frame when the rider is on a rail at its end, so the total is exact to
        // about a frame at each end of a rail.
        _tally.railSeconds += _rider.IsRailing() ? frameDt : 0.0f;
    }

    nlohmann::json Report() const {
        // A negative pilot distance is reported as 0. Speed is kept in m/s and converted here: 10
        // m/s is reported as 36 km/h.
        return {{"distance_m", std::max(0.0f, _pilot.Distance())},
                {"top_speed_kmh", _tally.topSpeed * 3.6f},
                {"jumps", _tally.jumps},
                {"tricks", _tally.tricks},
                {"spins", _tally.spins},
                {"rail_seconds", _tally.railSeconds},
                {"failed_landings", _tally.failedLandings},
                {"resets", _tally.resets},
                {"smashed", _tally.smashed}};
    }

  private:
    game::PlayerController& _rider;
    game::RiderPilot _pilot;
    RideTally _tally;
    std::vector<engine::Subscription> _subscriptions;
};

// Everything the sandbox keeps for the run.
struct Sandbox {
    game::PlayerControllerConfig tuning;              // the riders refer to it
    std::shared_ptr<const game::RiderAssets> assets;  // the boxes refer to its tricks and poses
    std::shared_ptr<const game::PropKit> kit;         // the props refer to its templates
    std::vector<std::unique_ptr<SandboxBot>> bots;
    // Members are destroyed in reverse order, so keep this one last: the hooks, which hold a plain
    // pointer to the sandbox, go first, then the bots, and the data they refer to after them.
    std::vector<engine::Subscription> hooks;
};

}  // namespace

bool RideSandbox::Start(AppHost& host) {
    if (!host.Data()) {
        engine::Log::Error("The ride needs its data folder (--data-dir).");
        return false;
    }
    const engine::CommandLine& options = host.Options();
    // The track, the tuning, the rider assets and the animation are all required. They are loaded
    // before the scene is touched, so a failure in one of them leaves it unchanged.
    auto description = game::TrackLoader::Load(*host.Data(), options.ride);
    if (!description.Ok()) {
        engine::Log::Error(description.Error());
        return false;
    }
    auto config = game::PlayerControllerConfig::Load(*host.Data());
    if (!config.Ok()) {
        engine::Log::Error(config.Error());
        return false;
    }
    auto assets = game::RiderAssets::Load(*host.Data());
    if (!assets.Ok()) {
        engine::Log::Error(assets.Error());
        return false;
    }
    auto animation = game::RiderAnimation::Load(*host.Data());
    if (!animation.Ok()) {
        engine::Log::Error(animation.Error());
        return false;
    }
    auto sandbox = std::make_shared<Sandbox>();
    // The riders are given this copy and not the loaded result, which ends with this function.
    sandbox->tuning = *config;
    sandbox->assets = *assets;
    engine::Scene& scene = host.Runtime().Scenes().ActiveScene();
    const game::BuiltTrack& track = game::TrackBuilder::Build(*description, scene);
    game::TrackPropSettings props;
    props.tricks = &sandbox->assets->tricks;
    props.poses = &sandbox->assets->poses;
    // The track's boxes and prop effects come from its kit's templates.
    game::RegisterRaceComponents(*host.Data());
    // Unlike the loads above, a missing kit is just logged: the ride goes on with props.kit unset.
    if (auto kit = game::PropKit::Load(*host.Data(), description->propKit)) {
        sandbox->kit = std::make_shared<const game::PropKit>(std::move(*kit));
        props.kit = sandbox->kit;
    } else {
        engine::Log::Error(kit.Error());
    }
    game::TrackProps::Attach(track, props);

    for (int i = 0; i < options.bots; ++i) {
        // Spawn points count from 0 but the message counts bots from 1, so a missing
        // "SpawnPoint_2" is reported for bot 3. The track therefore limits how many bots can ride.
        const std::string name = "SpawnPoint_" + std::to_string(i);
        engine::GameObject* spawnPoint = track.Anchor(name);
        if (!spawnPoint) {
            engine::Log::Error("Track '" + options.ride + "' has no " + name + " for bot " +
                               std::to_string(i + 1) + " (--bots " + std::to_string(options.bots) + ").");
            return false;
        }
        engine::Transform& spawn = spawnPoint->GetTransform();
        game::PlayerController& rider =
            game::RiderRig::Create(scene, sandbox->tuning, spawn.Position(), spawn.Rotation(), *animation);
        // Points at the anchor's transform in the scene and does not copy it, so the anchor has to
        // outlive the rider.
        rider.startPos = &spawn;
        // Seen like race riders (each in its own colour, the screen split between them), so a
        // picture of the sandbox shows the rides.
        const game::RiderPresentation::LookNames looks =
            game::RiderPresentation::NamesOf(game::GameManager::Game(), i, i, i);
        game::RiderPresentation::Dress(rider, i, i, options.bots, looks.character, looks.skin, looks.board,
                                       host.Data());
        // Each bot gets its own seed, derived from the run's: with seed 100, three bots get 100,
        // 101 and 102. The same run seed gives them the same seeds again.
        rider.SetRandomSeed(host.Seed() + static_cast<std::uint64_t>(i));
        sandbox->bots.push_back(std::make_unique<SandboxBot>(rider, track, static_cast<std::uint32_t>(i)));
    }
    engine::Runtime& runtime = host.Runtime();
    // A plain pointer is enough for the hooks: handing the shared_ptr to the host below moves the
    // ownership, not the Sandbox itself.
    Sandbox* bots = sandbox.get();
    sandbox->hooks.push_back(runtime.OnPollEvents.Subscribe([bots] {
        for (auto& bot : bots->bots) {
            bot->Steer();
        }
    }));
    // Measured after the frame's steps, so the tally sees the speed and rail state that this
    // frame's steering led to.
    sandbox->hooks.push_back(runtime.OnEndOfFrame.Subscribe([bots, &runtime] {
        for (auto& bot : bots->bots) {
            bot->Measure(runtime.GetClock().DeltaTime());
        }
    }));
    sandbox->hooks.push_back(host.OnRunEnded.Subscribe([bots, &host] {
        // Starting from an explicit array makes a run without bots report an empty list instead of
        // null.
        nlohmann::json riders = nlohmann::json::array();
        for (const auto& bot : bots->bots) {
            riders.push_back(bot->Report());
        }
        host.Report().Set("riders", std::move(riders));
    }));
    // From here on the host owns the sandbox. Without this it would end with the function, and the
    // bots and hooks with it.
    host.Keep(std::move(sandbox));
    engine::Log::Info("Riding '" + options.ride + "' with " + std::to_string(options.bots) + " bots.");
    return true;
}

}  // namespace app
