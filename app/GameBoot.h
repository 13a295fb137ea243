#pragma once

namespace app {

class AppHost;

// The one place where the executable hands over to the game: Start creates the
// game's first objects in host.Runtime() (the manager that survives scene loads,
// the controller service, the scenes it registers) and hooks whatever it needs
// on the host. It runs once, before the first frame. False ends the run with
// exit status 1 (the reason logged).
class GameBoot {
  public:
    static bool Start(AppHost& host);
};

}  // namespace app
