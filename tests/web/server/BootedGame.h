#pragma once

// The real game booted on a controller service, for the programs that run it
// headless with real phones (the browser tests' game server, the load benchmark).
// Tick the runtime to run frames.

#include <memory>
#include <string>

#include "controller/client/AirConClient.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"

namespace splitslope_web_tests {

struct BootedGame {
    BootedGame(const engine::DataFolder& data, controller::AirConClient& service) {
        game::GameBootSettings settings;
        settings.data = &data;
        settings.airCon = &service;
        session = game::BootGame(runtime, settings, error);
    }

    // Declared first, so it outlives the runtime: the manager it made dies with the
    // runtime's scenes.
    std::unique_ptr<game::GameSession> session;  // none when the boot failed (see error)
    engine::Runtime runtime;
    std::string error;
};

}  // namespace splitslope_web_tests
