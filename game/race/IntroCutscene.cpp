/*
 * Runs the skippable intro before a race as a small state machine around one shown object.
 * Starting it arms a delayed camera callback, the timeline's marker subscription and a per-frame
 * routine that measures the hold. Both the end marker and a completed hold lead into Skip, which
 * closes the run and reports it through the hooks. StartForRace only builds those hooks from the
 * mode's events and then uses the same Start.
 */
#include "game/race/IntroCutscene.h"

#include <algorithm>
#include <string>

#include "engine/anim/Timeline.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/race/RaceRiderHooks.h"

namespace game {

void IntroCutscene::Start(GameMode& mode, const engine::Clock& clock, engine::GameObject& intro,
                          float holdDuration, Hooks hooks) {
    _clock = &clock;
    _hooks = std::move(hooks);
    _holdDuration = holdDuration;
    _holdTime = 0.0f;
    _object = &intro;
    engine::Ref<engine::GameObject> introRef(&intro);
    // The call fires later, so it checks again that the object still exists and the intro still
    // runs; an intro ended within the delay never hands its camera over.
    mode.DelayedCall(c_cameraDelay, [this, introRef] {
        if (engine::GameObject* object = introRef.Get(); object && _running && _hooks.cameraChange) {
            _hooks.cameraChange(*object);
        }
    });
    _startTime = clock.RealTime();
    // Must be set before the watcher starts, whose loop leaves at once when nothing runs.
    _running = true;
    _skipped = false;
    intro.SetActive(true);
    if (auto* timeline = intro.GetComponent<engine::Timeline>()) {
        _markers = timeline->OnMarker.Subscribe([this](std::string_view name) { OnMarker(name); });
        timeline->Play();
    }
    mode.RunRoutine(SkipWatcher());
}

void IntroCutscene::StartForRace(GameMode& mode, GameManager& manager, const RaceRiderHooks* riders,
                                 engine::GameObject& intro, float holdDuration, RaceEvents events,
                                 std::function<void()> next) {
    Hooks hooks;
    // The hooks outlive this call, so they keep the addresses of the events themselves, not of the
    // `events` parameter; those events must live as long as the hooks.
    hooks.cameraChange = [camera = &events.cameraChange](engine::GameObject& object) {
        camera->Raise(&object);
    };
    hooks.cheer = [game = &manager, riders](int seat) {
        AirPlayer* player =
            game->FindAirPlayer([seat](const AirPlayer& p) { return p.IsPlaying() && p.PlayerId() == seat; });
        if (player && player->PlayerController() && riders && riders->cheer) {
            riders->cheer(*player->PlayerController());
        }
    };
    hooks.ended = [ended = &events.ended, skipped = &events.skipped, next = std::move(next)](bool automatic,
                                                                                             float watched) {
        if (automatic) {
            ended->Raise();
        } else {
            skipped->Raise(watched);
        }
        if (next) {
            next();
        }
    };
    hooks.skippedByHold = [game = &manager] { game->PlayUISound(UiSound::GlobalSubmit); };
    Start(mode, manager.GetClock(), intro, holdDuration, std::move(hooks));
}

void IntroCutscene::OnMarker(std::string_view name) {
    if (name == "introEnd") {
        Skip(true);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (name == "Cheer_" + std::to_string(i) && _hooks.cheer) {
            _hooks.cheer(c_cheerSeats[i]);
        }
    }
}

engine::Routine IntroCutscene::SkipWatcher() {
    while (Running()) {
        co_await engine::NextFrame{};
        // The intro may have ended while the routine waited for the frame.
        if (!Running()) {
            break;
        }
        _holdTime = _holding > 0 ? _holdTime + _clock->UnscaledDeltaTime() : 0.0f;
        if (_holdTime >= _holdDuration) {
            // Skip runs the ended hook first, so the mode has already moved on when this one is
            // called.
            if (Skip(false) && _hooks.skippedByHold) {
                _hooks.skippedByHold();
            }
            break;
        }
    }
}

float IntroCutscene::HoldProgress() const {
    // The last frame can overshoot: 1.1 s held of 1.0 s still gives 1.
    return _holdDuration > 0.0f ? std::clamp(_holdTime / _holdDuration, 0.0f, 1.0f) : 0.0f;
}

bool IntroCutscene::Skip(bool automatic) {
    if (!_running) {
        return false;
    }
    _skipped = !automatic;
    // Cleared before the hook runs, so a further call returns false and the end is reported once
    // per start.
    _running = false;
    _markers.Reset();
    if (automatic) {
        Hide();
    }
    const float watched = _clock ? static_cast<float>(_clock->RealTime() - _startTime) : 0.0f;
    if (_hooks.ended) {
        _hooks.ended(automatic, watched);
    }
    return true;
}

void IntroCutscene::Hide() {
    if (engine::GameObject* object = _object.Get()) {
        object->SetActive(false);
    }
    _object = nullptr;
}

// Ends a run silently: no hook is called and the object stays as it is; the watcher stops at its
// next check.
void IntroCutscene::Reset() {
    _markers.Reset();
    _running = false;
    _skipped = false;
    _holdTime = 0.0f;
}

}  // namespace game
