#pragma once

#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"

namespace game {
class HudAddon_Fader;
}

namespace app {

class AppHost;
class AppWindow;

// --screenshot-states DIR: one PNG of every game state the run enters, named by
// order and state ("00-BOOT.png", "02-START.png", ...), plus one frame of the race
// ("NN-GAME-race.png"). A state's picture is the first drawn frame once the
// screen has settled in it (a while after it began, the loading cover still);
// a state left before that gets the last frame drawn in it.
class StateScreenshots {
  public:
    // Real seconds a state is given to settle (pops, slides, plate fades); the
    // lobby seats one player every half second and fades each plate in.
    static constexpr double c_settleSeconds = 1.8;
    static constexpr double c_lobbySettleSeconds = 3.8;
    // The result boards come endWaitForLeaderboards (3 s) after END and fade in (1.4 s).
    static constexpr double c_endSettleSeconds = 5.2;
    // Real seconds into the race of the race frame.
    static constexpr double c_raceFrameSeconds = 8.0;
    // How long the bots stay on each menu page, so its picture settles first.
    static constexpr double c_botPagePause = 4.0;

    // Listens to the running game manager and draws after the render loop: make
    // it after the game has booted and after the RenderLoop.
    StateScreenshots(AppHost& host, AppWindow& window, std::string folder);
    ~StateScreenshots();
    StateScreenshots(const StateScreenshots&) = delete;
    StateScreenshots& operator=(const StateScreenshots&) = delete;

    // Whether the current state's picture is still to come; the run waits for it
    // before it ends (a state's wait is bounded).
    bool Waiting() const;
    // After the last frame: the pictures still due come from that frame; false,
    // with the reason, when no picture could be made or a file not written.
    bool Finish(std::string& error);

  private:
    struct Shot {
        std::string file;
        double after = 0.0;  // real seconds into the state
    };

    void Enter(game::GameStates state);
    void AfterFrame();
    void TakeRestFromLastFrame();
    bool Due(const Shot& shot) const;
    void Write(const Shot& shot);

    AppHost& _host;
    AppWindow& _window;
    std::string _folder;
    std::string _error;
    const game::HudAddon_Fader* _cover = nullptr;
    int _next = 0;  // the number of the next picture
    double _enteredAt = 0.0;
    std::vector<Shot> _pending;  // the current state's pictures still to take, soonest first
    bool _framesDrawn = false;
    int _written = 0;
    engine::Subscription _onState;
    engine::Subscription _onRender;
};

}  // namespace app
