#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/core/GameAnalytics.h"
#include "game/core/GameStates.h"
#include "game/telemetry/AnalyticsEvent.h"
#include "game/telemetry/RestDB.h"

namespace game {

class AirPlayer;
class Checkpoint;
class GameManager;
class GameMode;

// The game's analytics, on the game manager's object: named events with their
// parameters for how races start, end, are abandoned, which routes riders take and
// when an intro is skipped, and, at the end of each race, every player's match
// record posted to the telemetry database. It puts a PlayerTracker on every playing
// player's rider before the race starts.
class ServiceGameAnalytics : public GameAnalytics {
  public:
    static constexpr const char* ev_matchStarted = "race_started";
    static constexpr const char* ev_matchEnded = "race_completed";
    static constexpr const char* ev_matchAbandoned = "race_abandoned";
    static constexpr const char* ev_introSkipped = "intro_skip";
    static constexpr const char* ev_pathPreference = "path_preference";

    static constexpr const char* param_mapName = "map_name";
    static constexpr const char* param_modeName = "mode_name";
    static constexpr const char* param_time = "time";
    static constexpr const char* param_checkpointId = "checkpoint_id";
    static constexpr const char* param_consecutiveRaceCount = "consec_race_count";
    static constexpr const char* param_character_name = "chr_name";
    static constexpr const char* param_board = "board_name";
    static constexpr const char* param_playersCount = "player_count";
    static constexpr const char* param_playerExperience = "avg_player_exp";
    static constexpr const char* param_averageRaceTime = "avg_race_time";
    static constexpr const char* param_bluePath = "blue_path_rate";
    static constexpr const char* param_redPath = "red_path_rate";
    static constexpr const char* param_blackPath = "black_path_rate";
    static constexpr const char* param_blueSuccess = "blue_success_rate";
    static constexpr const char* param_redSuccess = "red_success_rate";
    static constexpr const char* param_blackSuccess = "black_success_rate";
    static constexpr const char* param_trickSuccessRatio = "trick_success_rate";
    static constexpr const char* param_spinSuccessRatio = "spin_success_rate";
    static constexpr const char* param_boostFromTricks = "boost_from_tricks";
    static constexpr const char* param_boostFromSpins = "boost_from_spins";
    static constexpr const char* param_averageGrabUsageRatio = "grab_usage_rate";

    // How long the game's end waits for match records still on their way.
    static constexpr std::chrono::milliseconds c_exitGrace{10000};

    // Post the match records (needs the link and the key).
    bool sendDataToExternalDatabase = true;
    // Hand the events to the sink; when off they are only logged.
    bool sendDataToAnalyticsService = true;
    std::string externalDatabaseLink;
    std::string externalDatabaseKey;
    // A certificate to pin for the database (PEM); empty: the system's checks.
    std::string externalDatabaseCertificate;
    RestDBOptions databaseOptions;

    // Events go to the sink (none: they are only logged).
    explicit ServiceGameAnalytics(std::shared_ptr<IAnalyticsSink> sink = {});

    void Init() override;
    void SendCustomAnalyticsEvent(const std::string& eventName, nlohmann::ordered_json data);

    // Match records are posted only with a link and a key.
    bool PostsRecords() const;
    // The threads the records are posted from (the game's end waits for them).
    PostThreads& DatabaseThreads() const { return *databaseOptions.threads; }

    void OnDestroy() override;

  private:
    void GameOnGameStateChange(GameStates state);
    void GameOnModeChanged(GameMode& mode);
    void ModeOnRaceAbandoned();
    void ModeOnCutsceneSkipped(float time);
    void MasterRiderOnCheckpoint(const Checkpoint* checkpoint);
    void AttachTrackers();
    void RaceStarted();
    void RaceEnded();

    GameManager* Game() const { return _game; }
    std::vector<AirPlayer*> PlayingPlayers() const;
    int PlayersWithRider() const;
    std::string MapName() const;
    std::string ModeName() const;
    int PlayTime() const;

    std::shared_ptr<IAnalyticsSink> _sink;
    GameManager* _game = nullptr;
    bool _raceRunning = false;
    // The mode's name when the race started: a cup names its next stage by the race's end.
    std::string _raceModeName;
    std::vector<engine::Subscription> _gameSubs;
    std::vector<engine::Subscription> _modeSubs;
    engine::Subscription _lessonSub;
};

}  // namespace game
