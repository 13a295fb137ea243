/*
 * Turns game events into JSON sections of the run report. The constructor records the state
 * already reached and subscribes to the manager; WatchMode and WatchPodium then attach to the
 * current mode and the current track's podium. States, races and cups are kept here as growing
 * arrays, and a change sets the whole section again, so the report is up to date after each event.
 * Riders may reach the podium before or after the race results, and _podium together with
 * _raceReported brings the two together.
 */
#include "game/boot/RunReportRecorder.h"

#include "engine/assets/RunReport.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/race/EndPodium.h"
#include "game/race/ModeWithResults.h"
#include "game/race/ModeWithTournament.h"
#include "game/race/leaderboards/RankingSetupContainer.h"
#include "game/services/PoolsManager.h"

namespace game {

namespace {
// Progress that arrives without an event (loaded data) is picked up this often.
constexpr int c_refreshFrames = 30;
}  // namespace

RunReportRecorder::RunReportRecorder(GameManager& manager, engine::RunReport& report)
    : _manager(manager), _report(report) {
    // The manager may have entered its first state before the recorder existed.
    _states.push_back(std::string(ToString(manager.GameState())));
    _report.Set("states", _states);
    _subs.push_back(manager.OnGameStateChange.Subscribe([this](GameStates state) {
        _states.push_back(std::string(ToString(state)));
        _report.Set("states", _states);
        // Entering INIT begins a new race for the recorder: the podium list starts empty and the
        // podium is looked up again.
        if (state == GameStates::INIT) {
            WatchPodium();
        }
        RefreshPlayers();
    }));
    // The player passed in is ignored, because one change rewrites the whole list.
    auto refresh = [this](AirPlayer&) { RefreshPlayers(); };
    _subs.push_back(manager.OnJoinedChange.Subscribe(refresh));
    _subs.push_back(manager.OnIsPlayingChange.Subscribe(refresh));
    _subs.push_back(manager.OnReadyChange.Subscribe(refresh));
    _subs.push_back(manager.OnCharacterChange.Subscribe(refresh));
    _subs.push_back(manager.OnChrColorChange.Subscribe(refresh));
    _subs.push_back(manager.OnBoardChange.Subscribe(refresh));
    _subs.push_back(manager.OnUpdate.Subscribe([this](float) {
        // RefreshPlayers zeroes this counter, so it measures the updates since the last refresh of
        // any cause: a join after 20 updates puts the next periodic refresh at update 50, not 30.
        if (++_framesSinceRefresh >= c_refreshFrames) {
            RefreshPlayers();
        }
    }));
    _subs.push_back(manager.OnModeChanged.Subscribe([this](GameMode& mode) { WatchMode(mode); }));
    // A mode that is already running may have been announced before the subscription above, so it
    // is attached by hand.
    if (GameMode* mode = manager.RunningMode()) {
        WatchMode(*mode);
    }
    // Both sections are set while still empty, so a run without a race or tournament has them too.
    _report.Set("races", _races);
    _report.Set("cups", _cups);
    RefreshPlayers();
}

void RunReportRecorder::WatchMode(GameMode& mode) {
    // The previous mode's subscriptions go first; a new mode without a tournament or results then
    // leaves none of them behind. The two casts below are independent, since one mode can offer
    // both.
    _raceResultsSub.Reset();
    _boardSub.Reset();
    _stageSub.Reset();
    if (auto* tournament = dynamic_cast<IModeWithTournament*>(&mode)) {
        // {"cup", "stages": [...], "ended", "winner", "prizes": [...]}, one per tournament.
        _stageSub = tournament->OnStageScored.Subscribe([this](const TournamentStage& stage) {
            // Stages 1, 2 and 3 share one entry, and the next stage 1 opens another even if the
            // earlier cup never ended. The empty test must stay in front, because back() needs an
            // element.
            if (_cups.empty() || stage.stage == 1 || _cups.back()["ended"].get<bool>()) {
                _cups.push_back({{"cup", stage.cup},
                                 {"stages", nlohmann::json::array()},
                                 {"ended", false},
                                 {"winner", ""},
                                 {"prizes", nlohmann::json::array()}});
            }
            nlohmann::json& cup = _cups.back();
            cup["stages"].push_back(stage.StageJson());
            if (stage.ended) {
                cup["ended"] = true;
                cup["winner"] = stage.winner;
                cup["prizes"] = stage.PrizesJson();
            }
            _report.Set("cups", _cups);
        });
    }
    if (auto* race = dynamic_cast<IModeWithResults*>(&mode)) {
        _raceResultsSub = race->OnRaceResults.Subscribe([this](const RaceResults& results) {
            nlohmann::json entry = results.ToJson();
            AddSkills(entry["results"]);
            entry["boards"] = nlohmann::json::array();
            // Holds the riders placed so far; AddPodiumStand brings in those who arrive later.
            entry["podium"] = _podium;
            entry["pools"] = PoolsJson(PoolsManager::Instance());
            _races.push_back(std::move(entry));
            // From now on the last entry of _races is the current race, until WatchPodium clears
            // the flag.
            _raceReported = true;
            _report.Set("races", _races);
        });
        // The boards come after the results (the online ones as the service answers).
        _boardSub = race->OnBoardCreated.Subscribe([this](const RankingSetupContainer& board) {
            // A board is filed under the latest race, so one that comes before any results has no
            // entry to go to.
            if (_races.empty()) {
                return;
            }
            _races.back()["boards"].push_back(BoardJson(board));
            _report.Set("races", _races);
        });
    }
}

void RunReportRecorder::WatchPodium() {
    _podium = nlohmann::json::array();
    _raceReported = false;
    // Reset even if no podium is found below, so that arrivals at the earlier one no longer count.
    _podiumSub.Reset();
    if (EndPodium* podium = EndPodium::Find()) {
        _podiumSub =
            podium->OnRiderPlaced.Subscribe([this](const PodiumStand& stand) { AddPodiumStand(stand); });
    }
}

void RunReportRecorder::AddPodiumStand(const PodiumStand& stand) {
    _podium.push_back(PodiumJson(stand));
    // Before the results are in, the last entry still belongs to the previous race, so the stand
    // only waits in _podium. If two riders arrive, then the results, then a third rider, the entry
    // starts with two stands and is rewritten with three.
    if (_raceReported && !_races.empty()) {
        _races.back()["podium"] = _podium;
        _report.Set("races", _races);
    }
}

nlohmann::json RunReportRecorder::PodiumJson(const PodiumStand& stand) {
    return {{"rank", stand.rank},
            {"name", stand.name},
            {"time", stand.time},
            {"color", stand.color.ToHex()},
            {"ghost", stand.ghost}};
}

void RunReportRecorder::AddSkills(nlohmann::json& results) const {
    // Without a skill source the results keep no "skill" key at all.
    if (!_skillOf) {
        return;
    }
    for (nlohmann::json& result : results) {
        const std::string uuid = result.value("uuid", "");
        const std::string nickname = result.value("nickname", "");
        // The uuid decides when the result has one, and the nickname only when it is empty or
        // absent. A result that matches no player is left unchanged.
        const AirPlayer* player = _manager.FindAirPlayer(
            [&](const AirPlayer& p) { return uuid.empty() ? p.Nickname() == nickname : p.Uuid() == uuid; });
        if (player != nullptr) {
            result["skill"] = _skillOf(*player);
        }
    }
}

nlohmann::json RunReportRecorder::BoardJson(const RankingSetupContainer& board) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : board.Entries()) {
        rows.push_back({{"rank", row->Rank()},
                        {"name", row->PlayerName()},
                        {"time", row->TimeText()},
                        {"ghost", row->IsGhost()}});
    }
    return {{"name", board.Name()},
            {"title", board.PanelTitle()},
            {"offline", board.Offline()},
            {"rows", std::move(rows)}};
}

nlohmann::json RunReportRecorder::PoolsJson(const PoolsManager* pools) {
    // JSON null tells a missing pools manager apart from one whose pool list is empty.
    if (pools == nullptr) {
        return nullptr;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, pool] : pools->Pools()) {
        list.push_back({{"template", name},
                        {"from_profile", pools->FromProfile(name)},
                        {"start_size", pool->StartSize()},
                        {"copies", pool->CopiesMade()},
                        {"handouts", pool->Handouts()}});
    }
    return {{"plain_spawns", pools->PlainSpawns()}, {"pools", std::move(list)}};
}

nlohmann::json RunReportRecorder::PlayerJson(const AirPlayer& player) {
    // Selection and progress are read from the stored data, identity and seat from the player
    // itself.
    const PersistentData& data = player.PersistentStorage();
    return {
        {"device_id", player.DeviceId()},
        {"nickname", player.Nickname()},
        {"uuid", player.Uuid()},
        {"master", player.IsMaster()},
        {"seat", player.PlayerId()},
        {"character", data.SelectedCharacterIdx()},
        {"color", data.SelectedColorIdx()},
        {"board", data.SelectedBoardIdx()},
        {"tutorial_complete", data.CompletedTutorial()},
        {"experience", data.GameTimeExperience()},
        {"unlocks", data.UnlockKeys()},
    };
}

void RunReportRecorder::RefreshPlayers() {
    _framesSinceRefresh = 0;
    // The list is built from scratch, so a player who is no longer in the registry drops out of
    // the report.
    nlohmann::json players = nlohmann::json::array();
    for (const AirPlayer* player : _manager.FindAirPlayers()) {
        players.push_back(PlayerJson(*player));
    }
    _report.Set("players", std::move(players));
}

}  // namespace game
