// The whole game, headless, played from the keyboard: the right half of the
// keyboard joins at the title, gets through the menus and the lobby and rides.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controller/local/LocalControlTable.h"
#include "controller/local/LocalDevices.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"

namespace {

namespace fs = std::filesystem;

constexpr controller::LocalSource c_keyboard{controller::LocalLayout::Keyboard1, 0};

struct KeyboardGame {
    engine::Runtime runtime;
    controller::SimulatedService service{controller::SqliteStorage::OpenInMemory(), {}};
    // Built from a reference to service, so it must be declared after it; destruction then runs in
    // the reverse order.
    controller::LocalDevices local{service};
    std::unique_ptr<game::GameSession> session;

    // Returns false when no session comes back; the reason is then expected in error.
    bool Boot(const engine::DataFolder& data, std::string& error) {
        game::GameBootSettings settings;
        settings.data = &data;
        settings.airCon = &service;
        session = game::BootGame(runtime, settings, error);
        return session != nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A fixed step keeps the run independent of the clock: 120 frames are two simulated
            // seconds.
            runtime.Tick(1.0f / 60.0f);
        }
    }
    // Holds the key for two frames and releases it for two, so that the game ticks in both states
    // and successive taps stay separate presses. One tap costs four frames.
    void Tap(const std::string& key) {
        local.Input(c_keyboard, key, true);
        Frames(2);
        local.Input(c_keyboard, key, false);
        Frames(2);
    }
    std::string View() const {
        const std::string shown = local.LastView(c_keyboard);
        // LastView can carry more than the id, as in "view-14 master"; cut down to "view-14" it
        // can be compared with plain ids.
        return std::string(controller::LocalControlTable::ViewId(shown));
    }
    game::GameStates State() const { return session->Manager().GameState(); }
};

TEST(LocalPlayersScenario, TheKeyboardJoinsChoosesASingleRaceAndRides) {
    auto data = engine::DataFolder::Open(fs::path(SPLITSLOPE_SOURCE_DIR) / "data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    KeyboardGame game;
    std::string error;
    ASSERT_TRUE(game.Boot(*data, error)) << error;
    game.Frames(120);

    game.Tap("Return");  // joins
    game.Frames(30);
    EXPECT_EQ(game.local.LastView(c_keyboard), "view-14 master");

    // Enter through every menu: title, mode (single race), track, lobby (ready).
    for (int i = 0; i < 3000 && game.State() != game::GameStates::GAME; ++i) {
        // Read afresh on each pass, so the menus may come in any order or repeat. A view outside
        // this list gets no key, only time to move on.
        const std::string view = game.View();
        if (view == "view-14" || view == "view-2" || view == "view-3" || view == "view-4" ||
            view == "view-9" || view == "view-10") {
            game.Tap("Return");
        }
        // Bounds the wait: 3000 passes of ten frames are 500 simulated seconds, besides the taps.
        game.Frames(10);
    }
    // The loop also ends when its passes run out, so the state is checked and the view it stuck on
    // is printed.
    ASSERT_EQ(game.State(), game::GameStates::GAME) << game.local.LastView(c_keyboard);
    game.Frames(30);
    EXPECT_EQ(game.View(), "view-5");

    // The device id links this half of the keyboard to the rider it controls.
    const int id = game.local.DeviceId(c_keyboard).value();
    game::AirPlayer* player = game.session->Manager().FindByDeviceId(id);
    ASSERT_NE(player, nullptr);
    // Held down instead of tapped, because the input is read while the key is pressed: -1 for
    // left, then back to 0 after the release.
    game.local.Input(c_keyboard, "Left", true);
    game.Frames(2);
    EXPECT_EQ(player->GetHorizontalInput(), -1.0f);
    game.local.Input(c_keyboard, "Left", false);
    game.Frames(2);
    EXPECT_EQ(player->GetHorizontalInput(), 0.0f);
}

}  // namespace
