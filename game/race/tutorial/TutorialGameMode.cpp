#include "game/race/tutorial/TutorialGameMode.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceRiderHooks.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"

namespace game {

// The tutorial's flow where it differs from the other racing modes: it starts in the
// lobby, its riders start at their seats' places, and it continues to the next mode. The
// race itself (the lessons, the finish, the results) is in TutorialRace.cpp.

TutorialGameMode::TutorialGameMode(const TutorialGameModeConfig& config)
    : TrackRaceMode(config.settings, config.riders, config.data), _config(config) {
    SetModeName(config.gameModeName);
    _formalName = LocalizedText::LocalizeString("map_tutorial", "Tutorial");
}

TutorialGameMode::~TutorialGameMode() = default;

// ---------------------------------------------------------------- life

void TutorialGameMode::StartGameMode() {
    StartRacing();
    SetGameState(GameStates::SETUP_CHARACTERS);
    Manager().PlayAdsOnNextReset(true);
}

void TutorialGameMode::EndGameMode() {
    TrackRaceMode::EndGameMode();
    _lessonSubs.clear();
}

// ---------------------------------------------------------------- states

void TutorialGameMode::EnterLoad() {
    BeginLoad();
    LoadTrack();
}

void TutorialGameMode::EnterIntro() {
    // Every tutorial plays the race music in a fresh order.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PrepareMusicPlaylist();
    }
    if (!BeginIntro()) {
        return;
    }
    _lessonSubs.clear();
    int slot = 0;
    for (AirPlayer* player : Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        // Everybody starts at the place of their own seat; the screens fill in spawn order.
        if (engine::Component* rider = SpawnUnrecordedRider(*player, player->PlayerId(), slot)) {
            ++slot;
            WatchObjective(*player, *rider);
        }
    }
    PlayIntroOrInit();
}

// The rider's lessons go to the player's phone as they come; a rider made without an
// objective gets the tutorial's.
void TutorialGameMode::WatchObjective(AirPlayer& player, engine::Component& rider) {
    Objective* objective = Objective::Of(rider);
    if (objective == nullptr) {
        objective = rider.GetGameObject().AddComponent<TutorialObjective>();
    }
    player.SetObjectiveText({});
    AirPlayer* target = &player;  // players live as long as the manager that runs this mode
    _lessonSubs.push_back(objective->onHudObjectiveUpdate.Subscribe(
        [target](const std::string& text) { target->SetObjectiveText(text); }));
}

void TutorialGameMode::OnRiderReleased(AirPlayer& player) {
    if (!player.IsJoined()) {
        return;
    }
    if (const RaceRiderHooks* riders = Riders(); riders && riders->setGoofy) {
        riders->setGoofy(*player.PlayerController(), true);
    }
    // Reaching the race is enough: nobody is sent here again, finished or not.
    player.PersistentStorage().SetCompletedTutorial(true);
}

// ---------------------------------------------------------------- commands

bool TutorialGameMode::ContinueAfterRace(AirPlayer* player) {
    const std::string next = _config.settings.nextModeName;
    const auto& configs = Manager().Settings().gameModeConfigs;
    if (std::none_of(configs.begin(), configs.end(),
                     [&next](const auto& config) { return config && config->gameModeName == next; })) {
        engine::Log::Error("Tutorial: the next mode \"" + next +
                           "\" is not in the mode list; the mode menu comes instead");
    }
    return Manager().SelectMode(player, next);
}

bool TutorialGameMode::AbandonCommand(AirPlayer* player) {
    return GameMode::AbandonCommand(player);
}

}  // namespace game
