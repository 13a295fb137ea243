#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"

namespace game {

class AirPlayer;
class GameManager;
class GameMode;
class IntroCutscene;
struct RaceRiderHooks;

// Steps the racing modes take alike.
namespace RaceModeSteps {

// Follows the players' joined, playing and ready changes: a phone that joins while the
// lobby is open takes a seat at once, and every change runs the mode's players check.
void FollowPlayers(GameMode& mode, GameManager& manager, std::vector<engine::Subscription>& subs);

// SETUP_CHARACTERS: the cover at once, the state announced, the lobby scene loaded
// silently; once it is there the joined players are seated and the cover fades.
void OpenLobby(GameMode& mode, GameManager& manager, const std::string& lobbyScene);

// LOAD's end, once the track is there: commands are on again and the master's page
// offers the continue (without a master the intro starts at once); the scroll sound.
void TrackLoaded(GameMode& mode, GameManager& manager);

// INTRO's first steps: the race music, a fresh intro, the state announced, the players
// checked (which may end the race at once). False when the race stays without riders: it
// ended, or the track has no map manager (logged).
bool BeginIntro(GameMode& mode, IntroCutscene& intro);

// INIT's first step: an intro the players skipped goes away under the cover, then `next`;
// after one that ended by itself `next` runs at once.
void AfterIntro(GameManager& manager, IntroCutscene& intro, std::function<void()> next);

// The game and interface cameras of the riders of the players who play.
void EnableRiderCameras(const GameManager& manager, const RaceRiderHooks* riders);

// A player back from a lost connection in INIT or GAME whose rider is still there rides on:
// its rider moves again (unless seated on a lift) and the player plays, with the lowest free
// seat, and is joined. False in any other case.
bool LateJoin(GameStates state, AirPlayer& player, const RaceRiderHooks* riders);

}  // namespace RaceModeSteps
}  // namespace game
