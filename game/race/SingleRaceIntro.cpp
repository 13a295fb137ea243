#include "game/race/SingleRaceMode.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceModeSteps.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/TrackAnchors.h"

namespace game {

// The intro: the players take their places, the track's "IntroTimeline" flies over the
// course (skippable by holding the skip control), then INIT.

void SingleRaceMode::EnterIntro() {
    if (!RaceModeSteps::BeginIntro(*this, _intro)) {
        return;
    }
    GameManager& manager = Manager();
    engine::Random* random = manager.Services().random;
    int spawned = 0;
    for (AirPlayer* player : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        std::vector<int>& places = _slots.availablePlayerSlots;
        if (places.empty()) {
            break;
        }
        const int pick = random ? random->Range(0, static_cast<int>(places.size())) : 0;
        const int slot = places[static_cast<size_t>(pick)];
        places.erase(places.begin() + pick);
        std::erase(_slots.availablePlayerIdsForGhosts, player->PlayerId());
        engine::Transform* spawnPoint = TrackAnchors::Find(TrackAnchors::SpawnPointName(slot));
        const RaceRiderHooks* riders = _params.riders.get();
        if (!spawnPoint || !riders || !riders->spawn) {
            continue;
        }
        if (engine::Component* rider = riders->spawn(*player, *spawnPoint, spawned)) {
            ++spawned;
            if (riders->setRecordingStartSlot) {
                riders->setRecordingStartSlot(*rider, slot);
            }
        }
    }
    SpawnPendingOnlineGhosts();
    if (engine::Transform* intro = TrackAnchors::Find("IntroTimeline")) {
        SetupIntroAnimation(intro->GetGameObject());
    } else {
        SetGameState(GameStates::INIT);
    }
}

void SingleRaceMode::SetupIntroAnimation(engine::GameObject& intro) {
    _intro.StartForRace(*this, Manager(), _params.riders.get(), intro, Params().introSkipHoldDuration,
                        {OnCutsceneCameraChange, OnCutsceneEnded, OnCutsceneSkipped},
                        [this] { SetGameState(GameStates::INIT); });
}

float SingleRaceMode::SkipCommandDuration() const {
    return Params().introSkipHoldDuration;
}

bool SingleRaceMode::SkipIntro(bool automatic) {
    return _intro.Skip(automatic);
}

}  // namespace game
