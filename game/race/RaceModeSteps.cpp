/*
 * Moves a racing mode from its lobby through the loaded track and the intro to the riders'
 * cameras, and lets a returning player back in. The functions keep no state of their own: they act
 * on the mode, the manager and the rider hooks handed to them. Several leave callbacks behind that
 * hold plain pointers, so the mode and the manager must still exist when those run.
 */
#include "game/race/RaceModeSteps.h"

#include "engine/core/Log.h"
#include "game/content/MapManager.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/race/IntroCutscene.h"
#include "game/race/RaceRiderHooks.h"
#include "game/services/SoundManager.h"

namespace game::RaceModeSteps {

// The subscriptions go into the caller's list, and dropping them from there is what stops the
// callbacks. Ready and playing changes only run the check; a joined change may ask for a seat
// first.
void FollowPlayers(GameMode& mode, GameManager& manager, std::vector<engine::Subscription>& subs) {
    GameMode* running = &mode;  // the subscriptions end with the mode (EndGameMode)
    GameManager* game = &manager;
    auto check = [running](AirPlayer&) { running->CheckPlayers(); };
    subs.push_back(manager.OnReadyChange.Subscribe(check));
    subs.push_back(manager.OnIsPlayingChange.Subscribe(check));
    subs.push_back(manager.OnJoinedChange.Subscribe([running, game](AirPlayer& player) {
        // The state is read when the change arrives, not when subscribing, so a phone that joins
        // after the lobby gets no seat here. The request goes out before the check below.
        if (running->GameState() == GameStates::SETUP_CHARACTERS && player.IsJoined() &&
            !player.IsPlaying()) {
            game->RequestPlayingStatusChange(player, true);
        }
        running->CheckPlayers();
    }));
}

void OpenLobby(GameMode& mode, GameManager& manager, const std::string& lobbyScene) {
    manager.Services().loadingCover->ShowAtOnce();
    mode.onGameStateChange.Raise(GameStates::SETUP_CHARACTERS);
    GameMode* running = &mode;  // the load's completion runs on the mode's manager
    GameManager* game = &manager;
    // Seating comes before the fade, so it starts while the cover still hides the lobby.
    manager.LoadSceneAssetSilent(lobbyScene, [running, game] {
        running->AutojoinPlayers();
        game->Services().loadingCover->FadeOut();
    });
}

void TrackLoaded(GameMode& mode, GameManager& manager) {
    mode.SetCanUseCommands(true);
    // The master's page leads on to the intro; with no master nobody could continue, so the state
    // is set directly.
    if (AirPlayer* master = manager.FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); })) {
        master->RefreshControllerView();
    } else {
        mode.SetGameState(GameStates::INTRO);
    }
    manager.PlayUISound(UiSound::MapScroll);
}

bool BeginIntro(GameMode& mode, IntroCutscene& intro) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PrepareMusicPlaylist();
        sound->PlayMusicClipFromPlaylist();
    }
    intro.Reset();
    mode.onGameStateChange.Raise(GameStates::INTRO);
    // The check may move the mode to another state, so the state is read again below; without that
    // the intro would go on for a race that has already ended.
    mode.CheckPlayers();
    if (mode.GameState() != GameStates::INTRO) {
        return false;  // nobody left to race
    }
    // Unlike the return above, this one leaves the mode in INTRO, so false alone does not tell the
    // caller which case it met.
    if (!MapManager::Instance()) {
        engine::Log::Error("No map manager present int the scene");
        return false;
    }
    return true;
}

void AfterIntro(GameManager& manager, IntroCutscene& intro, std::function<void()> next) {
    if (!intro.Skipped()) {
        next();
        return;
    }
    GameManager* game = &manager;
    IntroCutscene* skipped = &intro;  // the mode's, which lives as long as the cover's call may come
    // The callback owns `next`, because the parameter is gone once this function returns. The
    // intro is hidden before the cover starts to fade out, so its removal is not seen.
    manager.Services().loadingCover->FadeIn([game, skipped, next = std::move(next)] {
        skipped->Hide();
        game->Services().loadingCover->FadeOut();
        next();
    });
}

void EnableRiderCameras(const GameManager& manager, const RaceRiderHooks* riders) {
    if (!riders || !riders->enableCameras) {
        return;
    }
    // Only players who play are visited, and one without a rider is passed over.
    for (AirPlayer* player : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        if (engine::Component* rider = player->PlayerController()) {
            riders->enableCameras(*rider);
        }
    }
}

bool LateJoin(GameStates state, AirPlayer& player, const RaceRiderHooks* riders) {
    engine::Component* rider = player.PlayerController();
    if ((state != GameStates::INIT && state != GameStates::GAME) || !rider) {
        return false;
    }
    // Without a `seated` hook the answer is "not seated", so the rider is set moving. One on a
    // lift keeps its movement as it is.
    if (riders && riders->setMovementEnabled && !riders->Seated(*rider)) {
        riders->setMovementEnabled(*rider, true);
    }
    player.SetIsPlayingState(true);
    player.SetIsJoinedState(true);
    return true;
}

}  // namespace game::RaceModeSteps
