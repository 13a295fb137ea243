/*
 * Gathers from the running game what the result boards need to be made. ScreenOr picks where the
 * boards go, with the MakeUnshown object standing in when there is no result screen, and
 * MakeContext bundles that target with texts, players and flags.
 */
#include "game/race/RaceBoards.h"

#include <vector>

#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizedText.h"

namespace game::RaceBoards {

namespace {

// Boards kept without a result screen hold at most this many rows (the online
// boards ask for ten entries).
constexpr int c_maxBoardRows = 10;

}  // namespace

std::string TranslateKey(std::string_view key, std::string_view fallback) {
    return LocalizedText::LocalizeString(std::string(key), std::string(fallback));
}

std::unique_ptr<UnshownScoreboards> MakeUnshown() {
    LeaderboardTables tables(std::vector<LeaderboardPanel>{}, engine::Color::White(), &TranslateKey);
    tables.SetMaxEntriesCount(c_maxBoardRows);
    return std::make_unique<UnshownScoreboards>(std::move(tables));
}

// The choice is made anew on each call and nothing is owned here: the caller keeps `unshown` alive
// for as long as it uses the returned reference.
IScoreboards& ScreenOr(const GameManager& game, UnshownScoreboards& unshown) {
    if (IScoreboards* screen = game.Services().scoreboards) {
        return *screen;
    }
    return unshown;
}

// The context lists the players found at the time of the call, so later arrivals need a new one.
// Without a map the title is empty.
BoardContext MakeContext(const GameManager& game, IScoreboards& boards, engine::Random& random,
                         const MapDataConfig* map,
                         std::function<void(const RankingSetupContainer&)> onCreated) {
    BoardContext context{boards,
                         random,
                         map ? map->LocalizedName() : std::string{},
                         &TranslateKey,
                         {},
                         {},
                         std::move(onCreated)};
    for (const AirPlayer* player : game.FindAirPlayers()) {
        context.players.push_back({player->Uuid(), player->Color()});
    }
    // The manager is looked up when a flag is asked for, so it may appear after the context is
    // made; without one the flag is an empty string.
    context.flagOf = [](const std::string& code) {
        std::string flag;
        if (const LocalizationManager* localization = LocalizationManager::Instance()) {
            localization->GetFlagFromCountryCode(code, flag);
        }
        return flag;
    };
    return context;
}

}  // namespace game::RaceBoards
