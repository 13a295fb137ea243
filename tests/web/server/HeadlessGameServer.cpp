// The headless game with the network controller service, for the browser tests:
// phones join over the real page and the real game answers them. Frames run at
// 60 a second of real time so that menus and timers behave as on a television.
//
//   stdout (one JSON object a line)
//   {"event":"listening","port":N}
//   {"event":"state","state":"SETUP_MODE"}     every game state change
//   the service's events (ServiceEventLines.h), messages with the frame they reached the game in
//
// The run ends when stdin closes. Usage: headless_game_server WEB_ROOT DATA_DIR
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "controller/network/NetworkService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/assets/DataFolder.h"
#include "game/boot/GameSession.h"
#include "game/core/GameManager.h"
#include "tests/web/server/BootedGame.h"
#include "tests/web/server/ServiceEventLines.h"

namespace {

using splitslope_web_tests::PrintLine;

// True once stdin has closed (or sent "quit").
bool InputEnded() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) {
        return false;
    }
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof(buffer));
    return got <= 0 || std::string(buffer, static_cast<size_t>(got)).find("quit") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: headless_game_server WEB_ROOT DATA_DIR\n";
        return 2;
    }
    auto data = engine::DataFolder::Open(argv[2]);
    if (!data) {
        std::cerr << "headless_game_server: " << data.Error() << "\n";
        return 1;
    }
    controller::NetworkServerSettings net;
    net.listen = *controller::ListenAddress::Parse("127.0.0.1:0");
    net.webRoot = argv[1];
    controller::NetworkService service(controller::SqliteStorage::OpenInMemory(), {}, net);
    if (!service.Start()) {
        return 1;
    }

    splitslope_web_tests::BootedGame booted(*data, service);
    if (!booted.session) {
        std::cerr << "headless_game_server: " << booted.error << "\n";
        return 1;
    }
    long long frame = 0;
    auto stateSub = booted.session->Manager().OnGameStateChange.Subscribe([](game::GameStates state) {
        PrintLine({{"event", "state"}, {"state", std::string(game::ToString(state))}});
    });
    const std::vector<engine::Subscription> serviceSubs =
        splitslope_web_tests::PrintServiceEvents(service, &frame);
    PrintLine({{"event", "listening"}, {"port", service.Port()}});

    using Clock = std::chrono::steady_clock;
    constexpr auto c_frame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    while (!InputEnded()) {
        ++frame;
        booted.runtime.Tick(1.0f / 60.0f);
        next += c_frame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}
