/*
 * Runs the time between loading and INIT. BeginIntro announces the state and tells whether there
 * is still a race to introduce; the riders are then spawned at their anchors, and PlayIntroOrInit
 * starts the track's timeline or goes straight to INIT if there is none. While the timeline runs,
 * two things can end it: its own "introEnd" marker, or a routine that measures how long the skip
 * control is held. _introAnimRunning makes the first of them win, and _introSkipped tells
 * EnterInit which way it ended.
 */
#include <algorithm>

#include "engine/anim/Timeline.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/content/MapManager.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/TrackAnchors.h"
#include "game/race/TrackRaceMode.h"
#include "game/services/SoundManager.h"

namespace game {

// The intro: the riders take their places, the track's "IntroTimeline" flies over the
// course (skippable by holding the skip control), then INIT.

namespace {
constexpr float c_introCameraDelay = 0.1f;
}  // namespace

bool TrackRaceMode::BeginIntro() {
    // The next piece of the playlist (shuffled when the sound manager was made and
    // when a new cup starts).
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusicClipFromPlaylist();
    }
    _introSkipped = false;
    Notify(GameStates::INTRO);
    CheckPlayers();
    // CheckPlayers can move the mode to another state; carrying on with the intro would then
    // overwrite that decision.
    if (_mState != GameStates::INTRO) {
        return false;  // nobody left to race
    }
    if (!MapManager::Instance()) {
        engine::Log::Error("No map manager present int the scene");
        return false;
    }
    return true;
}

engine::Component* TrackRaceMode::SpawnPlayerRider(AirPlayer& player, int startPlace, int viewSlot) {
    if (viewSlot < 0) {
        viewSlot = Manager().ScreenSlotOf(player);  // the player's seat
    }
    engine::Component* rider = SpawnUnrecordedRider(player, startPlace, viewSlot);
    // A rider exists only if the hooks do, so _riders needs no check of its own. The starting
    // place is noted for the recording, which is the one difference from SpawnUnrecordedRider.
    if (rider && _riders->setRecordingStartSlot) {
        _riders->setRecordingStartSlot(*rider, startPlace);
    }
    return rider;
}

engine::Component* TrackRaceMode::SpawnUnrecordedRider(AirPlayer& player, int startPlace, int viewSlot) {
    engine::Transform* spawnPoint = TrackAnchors::Find(TrackAnchors::SpawnPointName(startPlace));
    if (!spawnPoint || !_riders || !_riders->spawn) {
        return nullptr;
    }
    return _riders->spawn(player, *spawnPoint, viewSlot);
}

void TrackRaceMode::PlayIntroOrInit() {
    if (engine::Transform* intro = TrackAnchors::Find("IntroTimeline")) {
        SetupIntroAnimation(intro->GetGameObject());
    } else {
        SetGameState(GameStates::INIT);
    }
}

void TrackRaceMode::SetupIntroAnimation(engine::GameObject& intro) {
    engine::Ref<engine::GameObject> introRef(&intro);
    // The intro may be over, or its object gone, before the delay has passed. The weak reference
    // and the flag keep the camera from being handed to a finished intro.
    DelayedCall(c_introCameraDelay, [this, introRef] {
        if (engine::GameObject* object = introRef.Get(); object && _introAnimRunning) {
            OnCutsceneCameraChange.Raise(object);
        }
    });
    _cutsceneStartTime = Manager().GetClock().RealTime();
    // Must be set before the timeline plays: SkipIntro ignores "introEnd" while the flag is false,
    // and the race would not move on to INIT.
    _introAnimRunning = true;
    _introObject = &intro;
    intro.SetActive(true);
    if (auto* timeline = intro.GetComponent<engine::Timeline>()) {
        // Cheer markers: the players with seats 1, 3, 2, 0 cheer in turn.
        static constexpr int c_cheerSeats[4] = {1, 3, 2, 0};
        _raceSubs.push_back(timeline->OnMarker.Subscribe([this](std::string_view name) {
            if (name == "introEnd") {
                SkipIntro(true);
                return;
            }
            // The marker's number is an index into the table, not a seat: "Cheer_0" makes seat 1
            // cheer and "Cheer_3" seat 0. A seat without a playing player or a rider is passed
            // over.
            for (int i = 0; i < 4; ++i) {
                if (name != "Cheer_" + std::to_string(i)) {
                    continue;
                }
                const int seat = c_cheerSeats[i];
                AirPlayer* player = Manager().FindAirPlayer(
                    [seat](const AirPlayer& p) { return p.IsPlaying() && p.PlayerId() == seat; });
                if (player && player->PlayerController() && _riders && _riders->cheer) {
                    _riders->cheer(*player->PlayerController());
                }
            }
        }));
        timeline->Play();
    }
    RunRoutine(SkipIntroRoutine());
}

engine::Routine TrackRaceMode::SkipIntroRoutine() {
    _skipTime = 0.0f;
    while (CutsceneIsRunning()) {
        co_await engine::NextFrame{};
        // The intro can end by its marker during the awaited frame, so the state is asked again
        // before any time is counted.
        if (!CutsceneIsRunning()) {
            break;
        }
        // The hold must be unbroken. With a duration of 1 second and frames of 0.25, four held
        // frames in a row skip the intro, while letting go after three starts again from 0.
        // Unscaled time keeps the hold the same length whatever the time scale.
        if (_skipCommandsActive > 0) {
            _skipTime += Manager().GetClock().UnscaledDeltaTime();
        } else {
            _skipTime = 0.0f;
        }
        if (_skipTime >= _race.introSkipHoldDuration) {
            if (SkipCurrentCutscene()) {
                Manager().PlayUISound(UiSound::GlobalSubmit);
            }
            break;
        }
    }
}

float TrackRaceMode::SkipCommandDuration() const {
    return _race.introSkipHoldDuration;
}

float TrackRaceMode::SkipCommandProgressRatio() const {
    return std::clamp(_skipTime / _race.introSkipHoldDuration, 0.0f, 1.0f);
}

// automatic means the timeline reached its end, otherwise a player cut it short. In the first case
// the intro object is switched off here; in the second it stays active and remembered, and
// EnterInit removes it behind the cover so that the cut is not seen. A second call returns false,
// so INIT is entered once per intro.
bool TrackRaceMode::SkipIntro(bool automatic) {
    if (!_introAnimRunning) {
        return false;
    }
    _introSkipped = !automatic;
    _introAnimRunning = false;
    _raceSubs.clear();  // the intro's marker listeners
    if (automatic) {
        if (engine::GameObject* intro = _introObject.Get()) {
            intro->SetActive(false);
        }
        _introObject = nullptr;
        OnCutsceneEnded.Raise();
    } else {
        OnCutsceneSkipped.Raise(static_cast<float>(Manager().GetClock().RealTime() - _cutsceneStartTime));
    }
    // Comes last because EnterInit runs inside this call and reads _introSkipped and _introObject.
    SetGameState(GameStates::INIT);
    return true;
}

}  // namespace game
