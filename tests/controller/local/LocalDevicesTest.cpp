/*
 * Drives LocalDevices, which lets keyboards and gamepads take part in a service as if they were
 * phones. A source takes a seat on its first bound button press; after that its input is
 * translated through the last view the game sent it and arrives as a normal device message. The
 * service queues events, so connects, disconnects and messages reach the recording vectors only
 * when Dispatch is called. The fixture keeps these records, and the tests compare them with what a
 * phone would have caused.
 */
#include "controller/local/LocalDevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/network/AccountToken.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

// The two keyboard halves differ by layout alone and use instance 0, whereas pads share one layout
// and are told apart by their instance.
constexpr LocalSource c_keyboard1{LocalLayout::Keyboard1, 0};
constexpr LocalSource c_keyboard2{LocalLayout::Keyboard2, 0};

LocalSource Pad(int instance) {
    return {LocalLayout::Gamepad, instance};
}

// One service with phones and local controllers, and what the game heard from it.
struct LocalDevicesTest : ::testing::Test {
    // Must stay above local: members are destroyed in reverse order, so the local devices go while
    // the service they report to still exists.
    SimulatedService service{SqliteStorage::OpenInMemory(), ServiceSettings{}};
    LocalDevices local{service};
    std::vector<int> connected;
    std::vector<int> disconnected;
    std::vector<std::pair<int, std::string>> messages;  // device, message as JSON
    engine::Subscription onConnect = service.OnConnect.Subscribe([this](int id) { connected.push_back(id); });
    engine::Subscription onDisconnect =
        service.OnDisconnect.Subscribe([this](int id) { disconnected.push_back(id); });
    engine::Subscription onMessage = service.OnMessage.Subscribe(
        [this](int id, const nlohmann::json& message) { messages.emplace_back(id, message.dump()); });

    void Dispatch() { service.DispatchPendingEvents(); }
    // Joins the source with one press and release, then shows it a view.
    int Join(LocalSource source, const std::string& input, const std::string& view) {
        // Both events come before any view is shown, so joining leaves nothing in messages and
        // tests can start counting from zero.
        local.Input(source, input, true);
        local.Input(source, input, false);
        Dispatch();
        const int id = local.DeviceId(source).value();
        // Has to follow the join, since the view is addressed by device id. Until it arrives,
        // button presses have no meaning and are not sent.
        service.Message(id, {{"show_view_id", view}});
        return id;
    }
    void Tap(LocalSource source, const std::string& input) {
        local.Input(source, input, true);
        local.Input(source, input, false);
    }
    static std::string Control(const std::string& element, bool pressed) {
        // Comparing dumped text works because nlohmann::json keeps object keys sorted, so the
        // order in which they were written does not matter.
        return nlohmann::json{{"element", element}, {"data", {{"pressed", pressed}}}}.dump();
    }
};

TEST_F(LocalDevicesTest, ASourceJoinsOnItsFirstButtonPressAsItsOwnAccount) {
    // Resting sticks, unbound keys and releases take no seat.
    local.Input(Pad(3), "leftx+", true);
    local.Input(c_keyboard1, "F5", true);
    local.Input(c_keyboard1, "Left", false);
    local.Input(c_keyboard2, "Left", true);  // the other half's key
    Dispatch();
    EXPECT_TRUE(connected.empty());
    EXPECT_TRUE(local.Joined().empty());

    local.Input(c_keyboard2, "Space", true);
    // The id exists as soon as the press is handled, even though the connect event is still
    // waiting in the queue.
    const int id = local.DeviceId(c_keyboard2).value();
    EXPECT_TRUE(connected.empty());  // the game hears of it at the next dispatch, like any device
    Dispatch();
    ASSERT_EQ(connected, std::vector<int>{id});
    EXPECT_EQ(service.GetNickname(id), "Keyboard 2");
    // The account token depends only on layout and number, so the first user of a layout gets the
    // same uuid each time. The last check below shows that the other keyboard half gets a
    // different one.
    EXPECT_EQ(service.GetUuid(id),
              AccountToken::DeriveUuid(LocalDevices::AccountTokenFor(LocalLayout::Keyboard2, 1)));
    EXPECT_TRUE(AccountToken::IsWellFormed(LocalDevices::AccountTokenFor(LocalLayout::Gamepad, 12)));
    EXPECT_NE(service.GetUuid(id),
              AccountToken::DeriveUuid(LocalDevices::AccountTokenFor(LocalLayout::Keyboard1, 1)));

    // The joining press shows no view yet, so it sends nothing, not even its release.
    local.Input(c_keyboard2, "Space", false);
    // A second press must neither join again nor send anything, as there is still no view to look
    // the button up in.
    local.Input(c_keyboard2, "Space", true);
    Dispatch();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(connected.size(), 1u);
}

TEST_F(LocalDevicesTest, SendsTheControlsOfTheLastViewAndForgetsHeldOnesWhenItChanges) {
    engine::LogCapture log;
    const int id = Join(c_keyboard1, "Return", "view-5 blue master");
    EXPECT_EQ(local.LastView(c_keyboard1), "view-5 blue master");

    // Right Ctrl and Return both mean Confirm, which is button_jump in this view. Five inputs
    // therefore make two messages: the first press of jump and the press of left. The second key
    // and the repeat change nothing, and letting go of Right Ctrl sends no release because Return
    // is still down.
    local.Input(c_keyboard1, "Right Ctrl", true);
    local.Input(c_keyboard1, "Return", true);      // a second key of the same control
    local.Input(c_keyboard1, "Right Ctrl", true);  // auto-repeat
    local.Input(c_keyboard1, "Right Ctrl", false);
    local.Input(c_keyboard1, "Left", true);
    Dispatch();
    EXPECT_EQ(messages, (std::vector<std::pair<int, std::string>>{{id, Control("button_jump", true)},
                                                                  {id, Control("button_left", true)}}));
    messages.clear();

    // Paused: the held keys act no more (no late release), the same key confirms now.
    service.Message(id, {{"show_view_id", "view-21 blue master"}});
    local.Input(c_keyboard1, "Return", false);
    local.Input(c_keyboard1, "Left", false);
    // Return counts as newly pressed here, since the view change forgot that it was held. It now
    // gives a full press and release of button_unpause.
    Tap(c_keyboard1, "Return");
    Dispatch();
    EXPECT_EQ(messages, (std::vector<std::pair<int, std::string>>{{id, Control("button_unpause", true)},
                                                                  {id, Control("button_unpause", false)}}));
    EXPECT_FALSE(log.Contains("Dropped message"));
}

TEST_F(LocalDevicesTest, EveryControlOfTheTablePassesTheServiceChecks) {
    engine::LogCapture log;
    const int id = Join(Pad(1), "a", "view-0");
    const std::pair<const char*, const char*> rows[] = {
        {"view-14 master", "a"},       {"view-2 master", "dpdown"},  {"view-3 master", "b"},
        {"view-30 master", "dpright"}, {"view-4 green master", "b"}, {"view-4 green", "lefty+"},
        {"view-11 green", "b"},        {"view-5 green", "start"},    {"view-9 green", "a"},
        {"view-10 master", "b"},       {"view-21 green", "b"},       {"view-22 green", "a"},
    };
    for (const auto& [view, input] : rows) {
        // The view is set before each tap because the same input means different things in
        // different views; "b" alone occurs in several of these rows.
        service.Message(id, {{"show_view_id", view}});
        Tap(Pad(1), input);
    }
    Dispatch();
    // Each tap is one press and one release, so the 12 rows give 24 messages. A row without a
    // control, or one the service drops, would make the count fall short.
    EXPECT_EQ(messages.size(), 2 * std::size(rows));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Dropped message"));
}

TEST_F(LocalDevicesTest, AnUnpluggedPadLeavesAndAnotherTakesItsNumber) {
    const int first = Join(Pad(7), "a", "view-1");
    const int second = Join(Pad(9), "start", "view-1");
    // Numbers follow the order of joining, not the pad's instance: instances 7 and 9 become 1 and
    // 2.
    EXPECT_EQ(service.GetNickname(first), "Gamepad 1");
    EXPECT_EQ(service.GetNickname(second), "Gamepad 2");
    const std::string firstUuid = service.GetUuid(first);

    local.Remove(Pad(7));
    local.Remove(Pad(7));  // once only
    Dispatch();
    // Two removals, one disconnect: a source that has already left is ignored.
    EXPECT_EQ(disconnected, std::vector<int>{first});
    EXPECT_FALSE(local.DeviceId(Pad(7)));
    // The first pad was the master, and the role passes to the one that remains.
    EXPECT_EQ(service.GetMasterControllerDeviceId(), second);

    // A new pad is a new device on the free number's account.
    const int third = Join(Pad(11), "b", "view-1");
    // The device id is new but the account is not. Number 1 was free again, and the token made
    // from layout and number gives the same uuid as before.
    EXPECT_NE(third, first);
    EXPECT_EQ(service.GetNickname(third), "Gamepad 1");
    EXPECT_EQ(service.GetUuid(third), firstUuid);
}

TEST_F(LocalDevicesTest, LocalDevicesAndPhonesShareOneService) {
    const int phone = service.ConnectAccount("Ann", SimulatedService::BotToken(1)).value();
    Dispatch();
    const int keyboard = Join(c_keyboard1, "Up", "view-1");
    // The phone joined first and keeps the master role when the keyboard arrives.
    EXPECT_EQ(service.GetMasterControllerDeviceId(), phone);

    // The game's views reach each device through its own transport.
    service.Message(phone, {{"show_view_id", "view-14 master"}});
    service.Message(keyboard, {{"show_view_id", "view-5 green"}});
    // Each side remembers its own devices' views: the service for the simulated phone,
    // LocalDevices for the keyboard.
    EXPECT_EQ(service.LastView(phone), "view-14 master");
    EXPECT_EQ(local.LastView(c_keyboard1), "view-5 green");

    service.Press(phone, "button_start_game");
    local.Input(c_keyboard1, "Right Shift", true);
    Dispatch();
    EXPECT_EQ(messages,
              (std::vector<std::pair<int, std::string>>{{phone, Control("button_start_game", true)},
                                                        {keyboard, Control("button_trick", true)}}));

    // The phone leaving makes the keyboard the master; destroying the local
    // devices reports them gone.
    service.Disconnect(phone);
    Dispatch();
    EXPECT_EQ(service.GetMasterControllerDeviceId(), keyboard);
    {
        // A second LocalDevices on the same service, limited to this block so that its destructor
        // runs while the fixture lives on.
        LocalDevices more(service);
        more.Input(c_keyboard2, "W", true);
        Dispatch();
    }
    // The destructor only queues the disconnect, so another dispatch is needed before the game
    // hears of it. The last device to join is then also the last to leave.
    Dispatch();
    EXPECT_EQ(disconnected.back(), connected.back());
    EXPECT_EQ(service.GetMasterControllerDeviceId(), keyboard);
}

}  // namespace
}  // namespace controller
