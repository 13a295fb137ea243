/*
 * Follows the game's state and mode changes and reports races as analytics events, and as database
 * records where that is set up. Trackers are attached to the riders before and at the start of a
 * race, collect during it, and are read when it ends. RaceStarted raises _raceRunning; a reported
 * end, an abandoned race or a mode change lowers it, so a race is closed once. The events go out
 * through SendCustomAnalyticsEvent, which holds the on/off switch, while records are posted by
 * RestDB clients that share one set of threads.
 */
#include "game/telemetry/ServiceGameAnalytics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/rider/RiderOf.h"
#include "game/rider/RiderView.h"
#include "game/rider/props/Checkpoint.h"
#include "game/telemetry/PlayerTracker.h"
#include "game/telemetry/RaceFigures.h"

namespace game {

namespace {

// The tracks whose checkpoints are lessons: the master's progress through them is reported one by one.
bool IsLessonTrack(const std::string& mapName) {
    return mapName == "Tutorial" || mapName == "Intro";
}

// Null when the player has no rider or the rider's object has no tracker yet; AttachTrackers and
// RaceEnded both depend on telling these from a tracked player.
PlayerTracker* TrackerOf(const AirPlayer& player) {
    engine::Component* rider = player.PlayerController();
    return rider != nullptr ? rider->GetGameObject().GetComponent<PlayerTracker>() : nullptr;
}

}  // namespace

ServiceGameAnalytics::ServiceGameAnalytics(std::shared_ptr<IAnalyticsSink> sink) : _sink(std::move(sink)) {
    // One set of threads for the RestDB clients RaceEnded makes. With a set for each client, the
    // limit on uploads in flight would hold per record instead of for all of them.
    databaseOptions.threads = std::make_shared<PostThreads>(RestDB::c_threadName);
}

void ServiceGameAnalytics::Init() {
    _game = GameManager::Of(*this);
    if (_game == nullptr) {
        engine::Log::Warning("ServiceGameAnalytics has no game to follow");
        return;
    }
    // Dropping the old subscriptions first keeps a second Init from handling each state change
    // twice.
    _gameSubs.clear();
    _gameSubs.push_back(
        _game->OnGameStateChange.Subscribe([this](GameStates s) { GameOnGameStateChange(s); }));
    _gameSubs.push_back(_game->OnModeChanged.Subscribe([this](GameMode& mode) { GameOnModeChanged(mode); }));
}

// Records need the switch, a link and a key together. The certificate is optional, and the
// analytics switch plays no part here.
bool ServiceGameAnalytics::PostsRecords() const {
    return sendDataToExternalDatabase && !externalDatabaseLink.empty() && !externalDatabaseKey.empty();
}

void ServiceGameAnalytics::SendCustomAnalyticsEvent(const std::string& eventName,
                                                    nlohmann::ordered_json data) {
    if (!sendDataToAnalyticsService) {
        engine::Log::Info("AnalyticsResult \"" + eventName + "\" :disabled");
        return;
    }
    // Without a sink the event is dropped with no log line; only the disabled case above is
    // logged.
    if (_sink) {
        _sink->Send(AnalyticsEvent{eventName, std::move(data)});
    }
}

void ServiceGameAnalytics::OnDestroy() {
    // Subscriptions go first, so the game's events cannot start new uploads during the waits
    // below.
    _gameSubs.clear();
    _modeSubs.clear();
    _lessonSub.Reset();
    const auto limit = c_exitGrace;
    // The waits follow one another and each has the full limit, so the game's end can be held up
    // for twice c_exitGrace.
    const bool recordsDone = DatabaseThreads().WaitIdle(limit);
    const bool eventsDone = !_sink || _sink->WaitForPending(limit);
    if (!recordsDone || !eventsDone) {
        engine::Log::Warning("[StatsDB] uploads still on their way at the end are left to their timeout");
    }
}

// ---------------------------------------------------------------- what the game tells

void ServiceGameAnalytics::GameOnModeChanged(GameMode& mode) {
    // Lets go of the previous mode's events. Lowering _raceRunning as well means a race cut off by
    // the change is not reported at the next END.
    _modeSubs.clear();
    _lessonSub.Reset();
    _raceRunning = false;
    _modeSubs.push_back(mode.onRaceAbandoned.Subscribe([this] { ModeOnRaceAbandoned(); }));
    // Only modes that implement IModeWithCutscenes have the skip event; for others the cast gives
    // null and nothing is subscribed.
    if (auto* cutscenes = dynamic_cast<IModeWithCutscenes*>(&mode)) {
        _modeSubs.push_back(
            cutscenes->OnCutsceneSkipped.Subscribe([this](float t) { ModeOnCutsceneSkipped(t); }));
    }
}

void ServiceGameAnalytics::GameOnGameStateChange(GameStates state) {
    switch (state) {
        case GameStates::INTRO:
        case GameStates::INIT:
            AttachTrackers();
            break;
        case GameStates::GAME:
            // Repeated here for players who got a rider after INTRO or INIT. It must come before
            // the race ends, since RaceEnded passes over riders without a tracker.
            AttachTrackers();
            RaceStarted();
            break;
        case GameStates::END:
            RaceEnded();
            break;
        default:
            break;
    }
}

void ServiceGameAnalytics::AttachTrackers() {
    for (AirPlayer* player : Game()->FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        engine::Component* rider = player->PlayerController();
        // Skipping riders that already have a tracker makes the call repeatable: INTRO, INIT and
        // GAME in a row still leave one tracker on each rider.
        if (rider == nullptr || rider->GetComponent<RiderView>() == nullptr ||
            TrackerOf(*player) != nullptr) {
            continue;
        }
        rider->GetGameObject().AddComponent<PlayerTracker>();
    }
}

// ---------------------------------------------------------------- the events

void ServiceGameAnalytics::RaceStarted() {
    // Raised before the early return below, so the end of a race without a master player is still
    // reported, although its start is not.
    _raceRunning = true;
    // Kept for RaceEnded, which reports the mode the race began in instead of asking for the
    // running mode again.
    _raceModeName = ModeName();
    _lessonSub.Reset();
    const AirPlayer* master =
        Game()->FindAirPlayer([](const AirPlayer& p) { return p.IsPlaying() && p.IsMaster(); });
    if (PlayingPlayers().empty() || master == nullptr) {
        return;
    }
    const PersistentData& data = master->PersistentStorage();
    std::string character;
    std::string board;
    const SelectableCharactersConfig& characters = Game()->Characters();
    // The stored indices are checked against the present lists. One out of range leaves its name
    // empty and the event is still sent; the colour is looked up within the chosen character.
    if (const int c = data.SelectedCharacterIdx(); c >= 0 && c < characters.Size()) {
        const auto& item = characters.Item(c);
        if (const int colour = data.SelectedColorIdx(); colour >= 0 && colour < item.Size()) {
            character = item.Item(colour).skinName;
        }
    }
    const SelectableBoardsConfig& boards = Game()->Boards();
    if (const int b = data.SelectedBoardIdx(); b >= 0 && b < boards.Size()) {
        board = boards.Item(b).boardName;
    }
    SendCustomAnalyticsEvent(ev_matchStarted, {{param_playerExperience, data.GameTimeExperience()},
                                               {param_mapName, MapName()},
                                               {param_modeName, ModeName()},
                                               {param_character_name, character},
                                               {param_board, board},
                                               {param_consecutiveRaceCount, Game()->RaceCounter()},
                                               {param_playersCount, PlayersWithRider()}});
    // Only the master's rider is followed, and _lessonSub holds that single subscription until the
    // race ends, the next one starts or the mode changes.
    if (RiderView* rider = RiderViewOf(*master); rider != nullptr && IsLessonTrack(MapName())) {
        _lessonSub =
            rider->OnCheckpoint.Subscribe([this](const Checkpoint* c) { MasterRiderOnCheckpoint(c); });
    }
}

void ServiceGameAnalytics::MasterRiderOnCheckpoint(const Checkpoint* checkpoint) {
    if (checkpoint == nullptr) {
        return;
    }
    // Each checkpoint of a lesson track is a lesson, named by its order.
    const std::string id = "Lesson " + std::to_string(checkpoint->checkpointOrder);
    // Shares its event name with the path figures of RaceEnded but carries other parameters: a
    // checkpoint of order 3 is sent as "Lesson 3" with the play time.
    SendCustomAnalyticsEvent(ev_pathPreference, {{param_mapName, MapName()},
                                                 {param_modeName, ModeName()},
                                                 {param_time, PlayTime()},
                                                 {param_checkpointId, id}});
}

void ServiceGameAnalytics::RaceEnded() {
    if (!_raceRunning) {
        return;  // this race was reported already
    }
    _raceRunning = false;
    _lessonSub.Reset();
    std::vector<PlayerRaceFigures> figures;
    // Selects by rider, not by IsPlaying as RaceStarted does, so a player who no longer counts as
    // playing but still has a rider is included.
    for (AirPlayer* player :
         Game()->FindAirPlayers([](const AirPlayer& p) { return p.PlayerController() != nullptr; })) {
        PlayerTracker* tracker = TrackerOf(*player);
        if (tracker == nullptr) {
            continue;
        }
        TrackedData& record = tracker->Data();
        // Has to come before the figures and the upload, because both read this same record.
        record.Refresh();
        // Stores a pointer into the tracker's own record, not a copy. It is used only within this
        // call, by RaceFigures::Of.
        figures.push_back({player->PersistentStorage().GameTimeExperience(),
                           player->RaceData().GetTotalRaceTime(true), &record});
        if (PostsRecords()) {
            // This client lives for one pass of the loop. The upload goes on after it, as the
            // request was moved into the thread and the threads belong to databaseOptions.
            RestDB database = externalDatabaseCertificate.empty()
                                  ? RestDB(externalDatabaseLink, externalDatabaseKey, databaseOptions)
                                  : RestDB(externalDatabaseLink, externalDatabaseKey,
                                           externalDatabaseCertificate, databaseOptions);
            database.Post(record);
        }
    }
    // With no tracked rider neither event is sent, rather than a row of zeros that would look like
    // a real race.
    if (figures.empty()) {
        return;
    }
    const RaceFigures race = RaceFigures::Of(figures);
    SendCustomAnalyticsEvent(ev_matchEnded, {{param_playerExperience, race.avgPlayerExp},
                                             {param_mapName, MapName()},
                                             {param_modeName, _raceModeName},
                                             {param_consecutiveRaceCount, Game()->RaceCounter()},
                                             {param_averageRaceTime, race.avgRaceTime},
                                             {param_boostFromSpins, race.boostFromSpins},
                                             {param_boostFromTricks, race.boostFromTricks},
                                             {param_trickSuccessRatio, race.trickSuccessRate},
                                             {param_spinSuccessRatio, race.spinSuccessRate},
                                             {param_averageGrabUsageRatio, race.grabUsageRate}});
    // The path values are shares from 0 to 1, while the success values are whole percentages from
    // 0 to 100.
    SendCustomAnalyticsEvent(ev_pathPreference, {{param_playerExperience, race.avgPlayerExp},
                                                 {param_mapName, MapName()},
                                                 {param_modeName, _raceModeName},
                                                 {param_bluePath, race.bluePathRate},
                                                 {param_redPath, race.redPathRate},
                                                 {param_blackPath, race.blackPathRate},
                                                 {param_blueSuccess, race.blueSuccessRate},
                                                 {param_redSuccess, race.redSuccessRate},
                                                 {param_blackSuccess, race.blackSuccessRate}});
}

void ServiceGameAnalytics::ModeOnRaceAbandoned() {
    // Lowered even when no event follows, so an END state after the abandonment does not report
    // the race as finished.
    _raceRunning = false;
    if (PlayingPlayers().empty()) {
        return;
    }
    SendCustomAnalyticsEvent(ev_matchAbandoned, {{param_mapName, MapName()},
                                                 {param_modeName, ModeName()},
                                                 {param_consecutiveRaceCount, Game()->RaceCounter()},
                                                 {param_time, PlayTime()},
                                                 {param_playersCount, PlayersWithRider()}});
}

void ServiceGameAnalytics::ModeOnCutsceneSkipped(float time) {
    const std::vector<AirPlayer*> playing = PlayingPlayers();
    // Also guards the division below, which uses the number of playing players.
    if (playing.empty()) {
        return;
    }
    int experience = 0;
    for (const AirPlayer* player : playing) {
        experience += player->PersistentStorage().GameTimeExperience();
    }
    // The experience sent is the average in whole numbers: two players with 10 and 15 give 25 / 2
    // = 12. The time is the one the cutscene event brought, not the play time.
    SendCustomAnalyticsEvent(ev_introSkipped,
                             {{param_mapName, MapName()},
                              {param_modeName, ModeName()},
                              {param_playersCount, PlayersWithRider()},
                              {param_time, time},
                              {param_playerExperience, experience / static_cast<int>(playing.size())}});
}

// ---------------------------------------------------------------- what the events read

std::vector<AirPlayer*> ServiceGameAnalytics::PlayingPlayers() const {
    return Game()->FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); });
}

// Counts players by rider, so the number sent can differ from the size of PlayingPlayers.
int ServiceGameAnalytics::PlayersWithRider() const {
    return Game()->GetPlayerCount([](const AirPlayer& p) { return p.PlayerController() != nullptr; });
}

// Empty when no mode runs or the mode has no map, so events still go out, with an empty name.
// IsLessonTrack then answers false.
std::string ServiceGameAnalytics::MapName() const {
    const GameMode* mode = Game()->RunningMode();
    const MapDataConfig* map = mode ? mode->GetCurrentMapData() : nullptr;
    return map ? map->mapName : std::string();
}

std::string ServiceGameAnalytics::ModeName() const {
    const GameMode* mode = Game()->RunningMode();
    return mode ? mode->FormalName() : std::string();
}

// Gives 0 without a running mode, which in an event looks the same as a race that has just begun.
int ServiceGameAnalytics::PlayTime() const {
    const GameMode* mode = Game()->RunningMode();
    return mode ? TrackedData::Whole(mode->GetPlayTime()) : 0;
}

}  // namespace game
