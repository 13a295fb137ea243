#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "game/race/leaderboards/OnlineBoards.h"

namespace game {

class GameManager;
class IScoreboards;
class MapDataConfig;
class RankingSetupContainer;
class UnshownScoreboards;

// What the racing modes' result boards need of the running game.
namespace RaceBoards {

// Boards kept for a game without a result screen (never shown).
std::unique_ptr<UnshownScoreboards> MakeUnshown();
// The game's result screen, or `unshown` without one.
IScoreboards& ScreenOr(const GameManager& game, UnshownScoreboards& unshown);
// A translated board text.
std::string TranslateKey(std::string_view key, std::string_view fallback);
// The boards' context: where they are made, their random numbers, the track's name as
// the title, the connected players' accounts and colours, the flags; every board made
// is told to onCreated.
BoardContext MakeContext(const GameManager& game, IScoreboards& boards, engine::Random& random,
                         const MapDataConfig* map,
                         std::function<void(const RankingSetupContainer&)> onCreated);

}  // namespace RaceBoards
}  // namespace game
