#include "app/GameBoot.h"

#include "app/AppHost.h"

namespace app {

bool GameBoot::Start(AppHost& /*host*/) {
    // The game's start-up goes here.
    return true;
}

}  // namespace app
