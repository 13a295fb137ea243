/*
 * Takes numbered pictures of the game's states as a run passes through them. A state change queues
 * one or two shots in Enter, and AfterFrame writes the front shot once its settling time has
 * passed and the screen cover is still. Shots left over when the state changes or the run finishes
 * are taken from the last drawn frame. Errors are stored along the way and handed out by Finish.
 */
#include "app/StateScreenshots.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/AppHost.h"
#include "app/AppWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngFile.h"
#include "game/core/GameManager.h"
#include "game/ui/screens/HudAddon_Fader.h"
#include "game/ui/screens/MainHud.h"

namespace app {

namespace {

// A cover that keeps moving longer than this after a picture is due is not
// waited for any more.
constexpr double c_longestWait = 3.0;

// The first HUD found supplies the cover and later ones are ignored; without a HUD the result is
// null and Due skips the cover check.
const game::HudAddon_Fader* FindCover(engine::SceneManager& scenes) {
    const game::HudAddon_Fader* cover = nullptr;
    scenes.ForEachLiveScene([&cover](const engine::Scene& scene) {
        for (const game::MainHud* hud : scene.FindComponents<game::MainHud>(true)) {
            cover = cover ? cover : &hud->Fader();
        }
    });
    return cover;
}

// Two-digit numbers keep the files in order of entry when sorted by name: number 3 starts with
// "03-".
std::string FileName(int number, game::GameStates state, const char* suffix) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    return prefix + std::string(game::ToString(state)) + suffix + ".png";
}

}  // namespace

StateScreenshots::StateScreenshots(AppHost& host, AppWindow& window, std::string folder)
    : _host(host), _window(window), _folder(std::move(folder)) {
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code failed;
    std::filesystem::create_directories(_folder, failed);
    if (failed) {
        _error = "--screenshot-states: cannot make the folder " + _folder + ": " + failed.message();
        return;
    }
    game::GameManager* game = game::GameManager::Game();
    if (!game) {
        _error = "--screenshot-states: no game runs, so no state is entered";
        return;
    }
    // Looked up once and then read through this pointer on later frames, so the HUD must live as
    // long as the pictures are being taken.
    _cover = FindCover(host.Runtime().Scenes());
    _onState = game->OnGameStateChange.Subscribe([this](game::GameStates state) { Enter(state); });
    // The subscription reports later changes, so a state the game is already in has to be entered
    // by hand.
    if (game->GameState() != game::GameStates::NONE) {
        Enter(game->GameState());
    }
    // Subscribed after the render loop: this runs once the frame is drawn.
    _onRender = host.Runtime().OnRender.Subscribe([this] { AfterFrame(); });
}

StateScreenshots::~StateScreenshots() = default;

void StateScreenshots::Enter(game::GameStates state) {
    // The state left before it settled: its last drawn frame stands for it.
    TakeRestFromLastFrame();
    // Set after the old shots are dealt with; the waiting times of the new shots count from here.
    _enteredAt = _host.Runtime().GetClock().RealTime();
    const double settle = state == game::GameStates::SETUP_CHARACTERS ? c_lobbySettleSeconds
                          : state == game::GameStates::END            ? c_endSettleSeconds
                                                                      : c_settleSeconds;
    _pending.push_back({FileName(_next++, state, ""), settle});
    // The racing state queues a second picture. AfterFrame looks at the front alone, so this one
    // waits until the first has been written.
    if (state == game::GameStates::GAME) {
        _pending.push_back({FileName(_next++, state, "-race"), c_raceFrameSeconds});
    }
}

void StateScreenshots::TakeRestFromLastFrame() {
    // Before the first drawn frame there is nothing to capture. The shots are dropped, and their
    // numbers stay unused, which leaves a gap in the file names.
    if (_framesDrawn) {
        for (const Shot& shot : _pending) {
            Write(shot);
        }
    }
    _pending.clear();
}

bool StateScreenshots::Due(const Shot& shot) const {
    const double inState = _host.Runtime().GetClock().RealTime() - _enteredAt;
    if (inState < shot.after) {
        return false;
    }
    const bool coverMoving = _cover != nullptr && _cover->Fading();
    // A moving cover delays the shot by a limited time: a shot due after 1 s is taken at 4 s even
    // if the cover still moves.
    return !coverMoving || inState >= shot.after + c_longestWait;
}

void StateScreenshots::AfterFrame() {
    _framesDrawn = true;
    // At most one shot is written per frame.
    if (!_pending.empty() && Due(_pending.front())) {
        Write(_pending.front());
        _pending.erase(_pending.begin());
    }
}

void StateScreenshots::Write(const Shot& shot) {
    std::optional<engine::Image> image = _window.GetRenderer().Capture();
    if (!image) {
        return;  // the null backend: Finish says so
    }
    const std::string path = (std::filesystem::path(_folder) / shot.file).string();
    if (!engine::PngFile::Write(path, *image)) {
        // The run goes on after a failed write, and a later failure replaces this message.
        _error = "--screenshot-states: " + path + " could not be written";
        return;
    }
    ++_written;
}

// Tells whether a queued picture is still worth waiting for. It turns false at the same limit at
// which Due gives up on the cover, and at once after an error, so it cannot hold up a run for
// ever.
bool StateScreenshots::Waiting() const {
    if (_pending.empty() || !_error.empty()) {
        return false;
    }
    const double inState = _host.Runtime().GetClock().RealTime() - _enteredAt;
    return inState < _pending.front().after + c_longestWait;
}

bool StateScreenshots::Finish(std::string& error) {
    // The leftover shots come first, because writing them can change both the error and the count
    // tested below.
    TakeRestFromLastFrame();
    if (_window.GetKind() == AppWindow::Kind::Headless) {
        error = "--screenshot-states: a headless run draws no pixels (use --offscreen)";
        return false;
    }
    if (!_error.empty()) {
        error = _error;
        return false;
    }
    if (_written == 0) {
        error = "--screenshot-states: the run ended before any picture was taken";
        return false;
    }
    return true;
}

}  // namespace app
