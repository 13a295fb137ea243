#include <nlohmann/json.hpp>

#include "controller/client/AirConClient.h"

#include "game/content/ColorsConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/TrackRaceMode.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizedText.h"

namespace game {

// The result boards of a race that ended.

namespace {

// Boards kept without a result screen hold at most this many rows (the online
// boards ask for ten entries).
constexpr int c_maxBoardRows = 10;

std::string TranslateKey(std::string_view key, std::string_view fallback) {
    return LocalizedText::LocalizeString(std::string(key), std::string(fallback));
}

}  // namespace

std::unique_ptr<UnshownScoreboards> TrackRaceMode::MakeUnshownBoards() {
    LeaderboardTables tables(std::vector<LeaderboardPanel>{}, engine::Color::White(), &TranslateKey);
    tables.SetMaxEntriesCount(c_maxBoardRows);
    return std::make_unique<UnshownScoreboards>(std::move(tables));
}

IScoreboards& TrackRaceMode::Scoreboards() {
    if (IScoreboards* screen = Manager().Services().scoreboards) {
        return *screen;
    }
    return *_unshownBoards;
}

// What the boards need of the running game: the connected players' accounts and
// colours, the flags, the track's name as the title; every board made is announced.
BoardContext TrackRaceMode::MakeBoardContext() {
    const MapDataConfig* map = GetCurrentMapData();
    BoardContext context{Scoreboards(),
                         _boardRandom,
                         map ? map->LocalizedName() : std::string{},
                         &TranslateKey,
                         {},
                         {},
                         [this](const RankingSetupContainer& board) { OnBoardCreated.Raise(board); }};
    for (const AirPlayer* player : Manager().FindAirPlayers()) {
        context.players.push_back({player->Uuid(), player->Color()});
    }
    context.flagOf = [](const std::string& code) {
        std::string flag;
        if (const LocalizationManager* localization = LocalizationManager::Instance()) {
            localization->GetFlagFromCountryCode(code, flag);
        }
        return flag;
    };
    return context;
}

void TrackRaceMode::BuildEndBoards() {
    BuildLocalBoard();
}

void TrackRaceMode::BuildLocalBoard() {
    std::vector<LocalBoardRider> riders;
    for (const auto& ref : _standings.Finished()) {
        engine::Component* rider = ref.Get();
        if (rider == nullptr) {
            continue;
        }
        LocalBoardRider row;
        row.controller = rider;
        row.placement = GetPlayerPlacement(rider);
        row.time = GetPlayerTime(rider);
        if (const RaceGhost* ghost = FindGhost(rider)) {
            const GhostData::Metadata& header = ghost->rider->Recording()->RecordingMetadata();
            row.ghost = true;
            row.name = ghost->nickname;
            if (const ColorsConfig* colors = Manager().Services().colors) {
                colors->TryGetColor(header.PlayerId, row.color);
            }
        } else if (const AirPlayer* player = FindPlayerOf(rider)) {
            row.name = player->Nickname();
            row.color = player->Color();
            row.newRecord = MarksNewRecord(*player);
        } else {
            row.playerFound = false;
        }
        riders.push_back(std::move(row));
    }
    BoardContext context = MakeBoardContext();
    SetupLocalTimeSortedLeaderboard(riders, _race.leaderboardPanelDisplayTime,
                                    _race.leaderboardPanelDisplayTimeExtra, context);
}

void TrackRaceMode::OnHighscoresAnswer(const nlohmann::json& highscores) {
    if (_mState != GameStates::END) {
        return;
    }
    BoardContext context = MakeBoardContext();
    context.offline = Manager().AirConClient().HighScoresOffline();
    OnlineBoards::OnEndAnswer(highscores, context, _race.leaderboardPanelDisplayTime,
                              _race.leaderboardPanelDisplayTimeExtra);
}

}  // namespace game
