#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Timeline.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "game/boot/pilot/RiderPilot.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/track/TrackBranches.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackIntroFlight.h"
#include "game/race/track/TrackLoader.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"
#include "game/rider/props/Checkpoint.h"
#include "game/services/PlayerUnlocks.h"

namespace game {
namespace {

using engine::CastHit;
using engine::Vec3;

// The shipped tracks of the single race, in menu order, with the time one lap takes a bot from the start line
// (the bot cruises at about 60-70 km/h on a steady slope, slower on the gentle beginners' track and the
// tutorial's nursery slope). The tutorial's track teaches instead of racing: lessons, flags and a gap where
// the race tracks have obstacles and reset ground.
struct TrackCase {
    const char* id;
    float minLapSeconds;
    float maxLapSeconds;
    bool lessons = false;
};

const TrackCase c_tracks[] = {
    {"pinewood_run", 30.0f, 60.0f},  {"glacier_gully", 25.0f, 55.0f}, {"summit_sprint", 30.0f, 70.0f},
    {"midnight_pipe", 25.0f, 55.0f}, {"aurora_ridge", 35.0f, 60.0f},  {"tutorial", 45.0f, 85.0f, true},
};

bool InGap(const TrackDescription& track, float d) {
    return std::any_of(track.gaps.begin(), track.gaps.end(), [d](const TrackGap& gap) {
        return d >= gap.at - 1.0f && d <= gap.at + gap.length + 1.0f;
    });
}

void PrintTo(const TrackCase& track, std::ostream* out) {
    *out << track.id;
}

// What a race adds to three laps: twice the ride from the finish line up to the start (settling, the walk
// to the seat, the finish lift, the transfer, the start lift letting the rider off: about 10 s in a headless
// race).
constexpr float c_liftTransferSeconds = 12.0f;
constexpr float c_step = 0.02f;  // one fixed physics step per frame

const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

const SelectableMapsConfig& Maps() {
    static const SelectableMapsConfig maps = [] {
        auto loaded = SelectableMapsConfig::Load(Data(), "Content/Maps.json");
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        return loaded.Ok() ? *loaded : SelectableMapsConfig{};
    }();
    return maps;
}

const MapDataConfig* MapOfTrack(const std::string& id) {
    for (const auto& map : Maps().maps) {
        if (map->sceneAsset == "Tracks/" + id) {
            return map.get();
        }
    }
    return nullptr;
}

std::optional<TrackDescription> Load(const std::string& id) {
    auto loaded = TrackLoader::Load(Data(), id);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Ok() ? std::optional<TrackDescription>(*loaded) : std::nullopt;
}

// The ramps every bot meets whichever lane it takes and jumps from: those off the branches (the lip
// in front of a gap carries a rider over whether it jumps or not).
int RampsOnEveryRoute(const TrackDescription& track) {
    return static_cast<int>(
        std::count_if(track.ramps.begin(), track.ramps.end(), [&track](const TrackRamp& ramp) {
            const bool lip = std::any_of(track.gaps.begin(), track.gaps.end(), [&ramp](const TrackGap& gap) {
                return std::abs(gap.at - (ramp.at + ramp.length)) < 3.0f;
            });
            return !lip && TrackBranches::At(track, ramp.at) == nullptr &&
                   TrackBranches::At(track, ramp.at + ramp.length) == nullptr;
        }));
}

class TracksContentTest : public ::testing::TestWithParam<TrackCase> {
  protected:
    engine::Scene& scene() { return runtime.Scenes().ActiveScene(); }
    engine::PhysicsScene& physics() { return scene().GetOrAddSystem<engine::PhysicsScene>(); }

    engine::Runtime runtime;
};

TEST_P(TracksContentTest, BuildsWithSnowAlongTheLineAndWhatARaceNeeds) {
    const std::optional<TrackDescription> description = Load(GetParam().id);
    ASSERT_TRUE(description);
    const BuiltTrack& track = TrackBuilder::Build(*description, scene());

    const std::uint32_t snow = 1u << track.layers.track;
    int misses = 0;
    for (float d = 0.0f; d <= track.line->Length(); d += 1.0f) {
        if (InGap(*description, d)) {
            continue;
        }
        const TrackFrame frame = track.line->At(d);
        for (float side : {-0.9f, 0.0f, 0.9f}) {
            const Vec3 expected = frame.Across(side * frame.width * 0.5f);
            CastHit hit;
            if (!physics().Raycast(expected + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f, snow, hit) ||
                hit.collider == nullptr || &hit.collider->GetGameObject() != track.surface.Get() ||
                std::abs(hit.point.y - expected.y) > 0.3f) {
                ++misses;
            }
        }
    }
    EXPECT_EQ(misses, 0) << "holes in the snow along the centre line";
    // A gap is open all across: a rider who falls in lands on its floor, not on snow.
    for (const TrackGap& gap : description->gaps) {
        const TrackFrame frame = track.line->At(gap.at + gap.length * 0.5f);
        for (float side : {-1.2f, 0.0f, 1.2f}) {
            CastHit hit;
            EXPECT_FALSE(physics().Raycast(frame.Across(side * frame.width * 0.5f) + engine::kVecUp * 10.0f,
                                           -engine::kVecUp, 30.0f, snow, hit))
                << gap.id << " has snow " << side;
        }
    }

    for (const char* name : {"SpawnPoint_0", "SpawnPoint_1", "SpawnPoint_2", "SpawnPoint_3", "FinishLine",
                             "QueuePoint", "SkiLiftFinish", "SkiLiftStart", "IntroTimeline", "EndPodium"}) {
        EXPECT_NE(track.Anchor(name), nullptr) << name;
    }
    // The podium stands on the snow, not in it: the snow in front of every step, up to the top of the bank
    // between it and the track, lies below the step's foot, so the steps stand whole as seen from the track
    // (the track falls along the podium, so the builder raises it by what the slope climbs).
    engine::GameObject* podium = track.Anchor("EndPodium");
    ASSERT_NE(podium, nullptr);
    for (int rank = 1; rank <= 3; ++rank) {
        const engine::Transform& place = podium->Find("Place_" + std::to_string(rank))->GetTransform();
        for (const float x : {-0.95f, 0.95f}) {
            for (const float out : {1.15f, 1.6f, 2.0f, 2.4f}) {
                const Vec3 foot = place.TransformPoint({x, 0.0f, out});
                CastHit hit;
                if (physics().Raycast(foot + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f, snow, hit) &&
                    &hit.collider->GetGameObject() == track.surface.Get()) {
                    EXPECT_LT(hit.point.y, foot.y + 0.05f) << "step " << rank << " stands in the snow";
                }
            }
        }
    }
    // Every lane of a branch is snow all along, with its own gate for each of the branch's checkpoints.
    for (const TrackBranch& branch : description->branches) {
        for (const TrackBranchPath& path : branch.paths) {
            SCOPED_TRACE(branch.id + " " + path.colour);
            int holes = 0;
            for (float d = branch.from; d <= branch.to; d += 1.0f) {
                const Vec3 expected = track.line->At(d).Across(path.offset);
                CastHit hit;
                holes +=
                    physics().Raycast(expected + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f, snow, hit) &&
                            std::abs(hit.point.y - expected.y) < 0.3f
                        ? 0
                        : 1;
            }
            EXPECT_EQ(holes, 0);
            const auto gates =
                std::count_if(description->checkpoints.begin(), description->checkpoints.end(),
                              [&](const TrackCheckpoint& gate) {
                                  return TrackBranches::At(*description, gate.at) == &branch &&
                                         TrackBranches::PathOfCheckpoint(branch, gate.id) == &path;
                              });
            EXPECT_GE(gates, 1) << "riders on this lane pass no checkpoint";
        }
    }
    for (int seat = 0; seat < description->startLift.seats; ++seat) {
        // Riders leave the start lift from their seats onto the running surface.
        const Vec3 at =
            track.startLift->Find("Chair/Seat_" + std::to_string(seat))->GetTransform().Position();
        CastHit hit;
        ASSERT_TRUE(physics().Raycast(at, -engine::kVecUp, 5.0f, snow, hit)) << "seat " << seat;
        EXPECT_GT(hit.normal.y, 0.9f) << "seat " << seat << " is over a bank";
    }

    std::map<TrackProp::Kind, int> props;
    for (const TrackPiece& prop : track.props) {
        ++props[description->props[prop.index].kind];
    }
    using Kind = TrackProp::Kind;
    const std::vector<Kind> kinds =
        GetParam().lessons ? std::vector<Kind>{Kind::TrickBox, Kind::Flag}
                           : std::vector<Kind>{Kind::TrickBox, Kind::PoseBox, Kind::Breakable, Kind::Bouncer};
    for (const Kind kind : kinds) {
        EXPECT_GT(props[kind], 0) << static_cast<int>(kind);
    }
    EXPECT_FALSE(track.ramps.empty());
    EXPECT_FALSE(track.rails.empty());
    if (GetParam().lessons) {
        EXPECT_FALSE(track.lessons.empty());
        EXPECT_FALSE(track.gaps.empty());
    } else {
        EXPECT_FALSE(track.checkpoints.empty());
        EXPECT_FALSE(track.resetSurfaces.empty());
    }
}

// One bot's lap.
struct LapLog {
    float seconds = 0.0f;  // until it crossed the finish line
    float deepest = 0.0f;  // below the snow (0: never)
    int sunkStreak = 0;    // steps in a row more than 0.1 m below the snow
    int longestSunk = 0;
    int offSnow = 0;  // steps with no snow below the rider
    int resets = 0;
    int jumps = 0;
    int failedLandings = 0;
    std::set<int> checkpoints;  // orders of the gates it passed, on whichever lane
};

// The gates as a race has them, so riders passing one hear it: the checkpoints, and the lessons'
// (orders 1..n).
std::set<int> AttachCheckpoints(const BuiltTrack& track) {
    std::set<int> orders;
    for (const TrackPiece& piece : track.checkpoints) {
        const TrackCheckpoint& data = track.description.checkpoints[piece.index];
        auto* gate = piece.object->AddComponent<Checkpoint>();
        gate->checkpointOrder = data.order;
        gate->checkpointId = data.id;
        gate->resetPosition = piece.object->GetTransform().Find("ResetPosition");
        orders.insert(data.order);
    }
    for (const TrackPiece& piece : track.lessons) {
        auto* gate = piece.object->AddComponent<Checkpoint>();
        gate->checkpointOrder = static_cast<int>(piece.index) + 1;
        gate->resetPosition = piece.object->GetTransform().Find("RetryPosition");
        orders.insert(gate->checkpointOrder);
    }
    return orders;
}

// Four bots start together from the given places and ride to the finish line, where each
// coasts to a stop; the lap of whoever has not crossed it by `timeout` stays at 0.
std::vector<LapLog> RidePack(engine::Runtime& runtime, const BuiltTrack& track,
                             const std::vector<engine::Transform*>& starts, float timeout) {
    // The riders stay in the scene after this returns (the test goes on ticking), so
    // their tuning must live as long as the test program.
    static const auto config = PlayerControllerConfig::Load(Data());
    EXPECT_TRUE(config.Ok()) << config.Error();
    if (!config.Ok()) {
        return {};
    }
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    const float finish = track.description.finish.at;
    std::vector<PlayerController*> riders;
    std::vector<RiderPilot> pilots;
    std::vector<LapLog> logs(starts.size());
    std::vector<engine::Subscription> subscriptions;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        PlayerController& rider =
            RiderRig::Create(scene, *config, starts[i]->Position(), starts[i]->Rotation());
        rider.startPos = starts[i];
        rider.SetRandomSeed(i + 1);
        LapLog& log = logs[i];
        subscriptions.push_back(rider.OnStartJump.Subscribe([&log] { ++log.jumps; }));
        subscriptions.push_back(rider.OnCheckpoint.Subscribe(
            [&log](const Checkpoint* gate) { log.checkpoints.insert(gate->checkpointOrder); }));
        subscriptions.push_back(
            rider.OnLand.Subscribe([&log](bool safe) { log.failedLandings += safe ? 0 : 1; }));
        riders.push_back(&rider);
        pilots.emplace_back(track.line, track.description, static_cast<std::uint32_t>(i));
    }
    auto& physics = scene.GetOrAddSystem<engine::PhysicsScene>();
    const std::uint32_t snow = 1u << track.layers.track;
    for (float t = 0.0f; t < timeout; t += c_step) {
        bool riding = false;
        for (std::size_t i = 0; i < riders.size(); ++i) {
            if (pilots[i].Distance() >= finish) {
                logs[i].seconds = logs[i].seconds > 0.0f ? logs[i].seconds : t;
                riders[i]->SetMovementDisabed(true);
                continue;
            }
            riding = true;
            pilots[i].Look(*riders[i], c_step);
            FeedRiderInput(*riders[i], pilots[i]);
            if (pilots[i].WantsReset()) {
                riders[i]->ResetPosition(true);
                ++logs[i].resets;
            }
        }
        if (!riding) {
            break;
        }
        runtime.Tick(c_step);
        for (std::size_t i = 0; i < riders.size(); ++i) {
            LapLog& log = logs[i];
            const Vec3 p = riders[i]->GetTransform().Position();
            CastHit hit;
            if (InGap(track.description, pilots[i].Distance())) {
                continue;  // flying over a gap
            }
            if (physics.Raycast(p + engine::kVecUp * 40.0f, -engine::kVecUp, 80.0f, snow, hit)) {
                log.deepest = std::max(log.deepest, hit.point.y - p.y);
                log.sunkStreak = hit.point.y - p.y > 0.1f ? log.sunkStreak + 1 : 0;
                log.longestSunk = std::max(log.longestSunk, log.sunkStreak);
            } else {
                ++log.offSnow;
            }
        }
    }
    return logs;
}

// Four bots ride one lap as a race begins (from the spawn points) and as the later laps begin (from the
// start lift's seats): every one reaches the finish line in a plausible time, staying on the snow without
// getting stuck. A bot-pace race beats the record that unlocks the next track, so unlocking can be played.
TEST_P(TracksContentTest, FourBotsRideOneLapOnTheSnow) {
    const std::optional<TrackDescription> description = Load(GetParam().id);
    ASSERT_TRUE(description);
    const BuiltTrack& track = TrackBuilder::Build(*description, scene());
    const std::set<int> orders = AttachCheckpoints(track);
    std::vector<engine::Transform*> spawns;
    std::vector<engine::Transform*> seats;
    for (int i = 0; i < 4; ++i) {
        spawns.push_back(&track.Anchor("SpawnPoint_" + std::to_string(i))->GetTransform());
        seats.push_back(&track.startLift->Find("Chair/Seat_" + std::to_string(i))->GetTransform());
    }
    float slowest = 0.0f;
    for (const auto& [start, places] :
         {std::pair{"spawn point", spawns}, std::pair{"start lift seat", seats}}) {
        const std::vector<LapLog> logs = RidePack(runtime, track, places, GetParam().maxLapSeconds + 10.0f);
        float fastest = 1e9f;
        float packSlowest = 0.0f;
        for (std::size_t i = 0; i < logs.size(); ++i) {
            const LapLog& log = logs[i];
            SCOPED_TRACE(std::string(start) + " " + std::to_string(i));
            EXPECT_GT(log.seconds, GetParam().minLapSeconds) << "0: never crossed the line";
            EXPECT_LT(log.seconds, GetParam().maxLapSeconds);
            EXPECT_LT(log.deepest, RiderRig::c_radius) << "the rider sank into the snow";
            EXPECT_LE(log.longestSunk, 5) << "the snow gives only for a moment at a hard landing";
            EXPECT_EQ(log.offSnow, 0) << "the rider left the track";
            EXPECT_EQ(log.resets, 0) << "the rider got stuck";
            EXPECT_GE(log.jumps, RampsOnEveryRoute(*description));
            EXPECT_LE(log.failedLandings, 1);
            EXPECT_EQ(log.checkpoints, orders)
                << "missed a checkpoint (each lane of a split has its own gate)";
            fastest = std::min(fastest, log.seconds);
            packSlowest = std::max(packSlowest, log.seconds);
        }
        slowest = std::max(slowest, packSlowest);
        std::printf("%s from the %ss: laps of %.1f to %.1f s\n", GetParam().id, start, fastest, packSlowest);
        // This pack stands past the finish line: clear it away for the next one.
        for (PlayerController* rider : scene().FindComponents<PlayerController>()) {
            engine::Destroy(rider->GetGameObject());
        }
        runtime.Tick(c_step);
    }

    const MapDataConfig* map = MapOfTrack(GetParam().id);
    ASSERT_NE(map, nullptr) << "no entry of the track list plays " << GetParam().id;
    for (const auto& other : Maps().maps) {
        if (other->unlockData.otherMapTranslationId == map->mapTranslationId) {
            EXPECT_LT(3.0f * slowest + 2.0f * c_liftTransferSeconds, other->unlockData.otherMapRecord)
                << "a bot-pace race here should unlock " << other->mapName;
        }
    }
}

// The intro's fly-over never passes through the banner of an arch (a checkpoint's or a lesson's, 4.2 to 5.4 m
// above the snow): the whole screen would turn the banner's colour for a moment.
TEST_P(TracksContentTest, TheIntroFlightKeepsClearOfTheArches) {
    const std::optional<TrackDescription> description = Load(GetParam().id);
    ASSERT_TRUE(description);
    const BuiltTrack& track = TrackBuilder::Build(*description, scene());
    const CenterLine& line = *track.line;
    const std::shared_ptr<const engine::TimelineData> flight = TrackIntroFlight::Flight(line, *description);
    ASSERT_EQ(flight->transforms.size(), 1u);
    std::vector<std::pair<std::string, float>> arches;
    for (const TrackCheckpoint& gate : description->checkpoints) {
        arches.emplace_back(gate.id, gate.at);
    }
    for (const TrackLesson& lesson : description->lessons) {
        arches.emplace_back(lesson.id, lesson.at);
    }
    for (float t = 0.0f; t <= flight->duration; t += 0.01f) {
        const Vec3 camera = flight->transforms[0].position.Sample(t).Vector();
        const TrackFrame frame = line.At(line.Closest(camera));
        const float height = glm::dot(camera - frame.position, frame.up);
        for (const auto& [id, at] : arches) {
            if (std::abs(frame.distance - at) < 1.0f) {
                EXPECT_TRUE(height < 3.6f || height > 6.0f) << "at " << t << " s the camera flies through "
                                                            << id << "'s banner (" << height << " m up)";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, TracksContentTest, ::testing::ValuesIn(c_tracks),
                         [](const ::testing::TestParamInfo<TrackCase>& param) { return param.param.id; });

class NewPlayer : public PlayerUnlocks {
  public:
    bool HasUnlockKey(const std::string&) const override { return false; }
    float GetMapTimeRecord(const std::string&) const override { return -1.0f; }
};

// The track list plays the five tracks in order; a new player can confirm the beginners' track and the one
// offered first, while other tracks wait for a record on a track that stores records.
TEST(TrackListTest, BeginnersTrackIsOpenAndTheRestUnlockInTurn) {
    auto settings = SingleRaceGameModeConfig::LoadSettings(Data(), "Configs/single_race_mode.json");
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    const auto& maps = Maps().maps;
    ASSERT_EQ(maps.size(), std::size(c_tracks));
    for (std::size_t i = 0; i < maps.size(); ++i) {
        EXPECT_EQ(maps[i]->sceneAsset, std::string("Tracks/") + c_tracks[i].id);
        EXPECT_TRUE(maps[i]->availableForSelection) << maps[i]->mapName;
    }
    const NewPlayer newcomer;
    const MapDataConfig& beginners = *maps.at(static_cast<std::size_t>(settings->newbieMapIdx));
    EXPECT_TRUE(beginners.CheckIfUnlocked(&newcomer));
    EXPECT_TRUE(maps.at(static_cast<std::size_t>(settings->firstStartMapIdx))->CheckIfUnlocked(&newcomer));
    int locked = 0;
    for (const auto& map : maps) {
        locked += map->CheckIfUnlocked(&newcomer) ? 0 : 1;
        // Follow the chain of records to an open track; no record is stored on the beginners' track, so it
        // can never unlock anything.
        const MapDataConfig* step = map.get();
        for (std::size_t hops = 0; step && !step->CheckIfUnlocked(&newcomer) && hops < maps.size(); ++hops) {
            step = Maps().Find(step->unlockData.otherMapTranslationId);
            EXPECT_NE(step, &beginners) << map->mapName;
        }
        EXPECT_TRUE(step && step->CheckIfUnlocked(&newcomer)) << map->mapName << " can never be unlocked";
    }
    EXPECT_GE(locked, 2);
}

// Every lesson's key has its words in the fallback translations, short enough for the objective
// line of a quarter screen (40 characters at most).
TEST(TrackListTest, EveryLessonSaysWhatToDoInTheFallbackTranslations) {
    const nlohmann::json translations =
        nlohmann::json::parse(*Data().ReadText("Localization/fallbackTranslations.json"));
    std::map<std::string, std::string> texts;
    for (const nlohmann::json& value : translations["values"]) {
        texts[value["id"].get<std::string>()] = value["text"].get<std::string>();
    }
    int lessons = 0;
    for (const TrackCase& track : c_tracks) {
        const std::optional<TrackDescription> description = Load(track.id);
        ASSERT_TRUE(description) << track.id;
        EXPECT_EQ(description->lessons.empty(), !track.lessons) << track.id;
        for (const TrackLesson& lesson : description->lessons) {
            ++lessons;
            const auto text = texts.find(lesson.id);
            ASSERT_NE(text, texts.end()) << lesson.id << " has no text";
            EXPECT_FALSE(text->second.empty()) << lesson.id;
            EXPECT_LE(text->second.size(), 40u) << lesson.id << ": " << text->second;
        }
    }
    EXPECT_GE(lessons, 8);
}

// Most tracks split somewhere into lanes of different difficulty, like the runs of a ski area.
TEST(TrackListTest, MostTracksOfferAChoiceOfRuns) {
    int branched = 0;
    for (const TrackCase& track : c_tracks) {
        const std::optional<TrackDescription> description = Load(track.id);
        ASSERT_TRUE(description) << track.id;
        branched += description->branches.empty() ? 0 : 1;
    }
    EXPECT_GE(branched, 3);
}

}  // namespace
}  // namespace game
