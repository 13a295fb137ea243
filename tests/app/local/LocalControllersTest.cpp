/*
 * Feeds made-up platform events to LocalControllers and checks which controller messages come out
 * of the service. A test first joins devices with button presses, then gives each a view with
 * Show, and only then sends the presses whose messages it compares. The fixture collects messages
 * and departures in lists that are not cleared between feeds, so an unexpected message from the
 * joining phase would fail the comparison too.
 */
#include "app/LocalControllers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/platform/GamepadStick.h"

namespace app {
namespace {

using Type = engine::PlatformEvent::Type;
using controller::LocalLayout;
using controller::LocalSource;

// The shared base of the builders below; they add the fields that only their kind of event needs.
engine::PlatformEvent Event(Type type, int device, const std::string& name) {
    engine::PlatformEvent event;
    event.type = type;
    event.device = device;
    event.name = name;
    return event;
}

// Keys carry device -1 because they belong to no gamepad; the key's name alone decides the
// keyboard half.
engine::PlatformEvent Key(const std::string& name, bool down, bool repeat = false) {
    engine::PlatformEvent event = Event(down ? Type::KeyDown : Type::KeyUp, -1, name);
    event.repeat = repeat;
    return event;
}

engine::PlatformEvent PadButton(int pad, const std::string& name, bool down) {
    return Event(down ? Type::GamepadButtonDown : Type::GamepadButtonUp, pad, name);
}

engine::PlatformEvent Stick(int pad, const std::string& axis, float value) {
    engine::PlatformEvent event = Event(Type::GamepadAxis, pad, axis);
    // leftx gets code 0 and any other axis 1, so lefty and rightx differ only by name.
    event.code = axis == "leftx" ? 0 : 1;
    event.value = value;
    return event;
}

engine::PlatformEvent Unplugged(int pad) {
    return Event(Type::GamepadRemoved, pad, "");
}

TEST(GamepadStickAxis, TakesADirectionPastOneThresholdAndLetsGoInsideTheOther) {
    engine::GamepadStickAxis axis;
    // The order matters because the axis remembers its direction: 0.4 gives 1 only after 0.5 has
    // taken it. A direction is taken at 0.5 but not at 0.49, held at 0.36 and let go at -0.34, so
    // the release point lies between those two sizes. From -0.7 to 0.8 it flips without passing
    // through 0.
    const std::pair<float, int> steps[] = {{0.3f, 0}, {0.49f, 0},  {0.5f, 1}, {0.4f, 1},   {0.36f, 1},
                                           {0.2f, 0}, {-0.7f, -1}, {0.8f, 1}, {-0.34f, 0}, {-1.0f, -1}};
    for (const auto& [value, direction] : steps) {
        EXPECT_EQ(axis.Update(value), direction) << value;
    }
}

// Members are destroyed from last to first: the subscriptions end before the lists their handlers
// write to, and local goes before the service it was built on.
struct LocalControllersTest : ::testing::Test {
    controller::SimulatedService service{controller::SqliteStorage::OpenInMemory(), {}};
    LocalControllers local{service};
    std::vector<std::string> controls;  // "device element pressed"
    std::vector<int> left;
    engine::Subscription onMessage = service.OnMessage.Subscribe([this](int id, const nlohmann::json& m) {
        controls.push_back(std::to_string(id) + " " + m["element"].get<std::string>() + " " +
                           (m["data"]["pressed"].get<bool>() ? "down" : "up"));
    });
    engine::Subscription onDisconnect =
        service.OnDisconnect.Subscribe([this](int id) { left.push_back(id); });

    void Feed(const std::vector<engine::PlatformEvent>& events) {
        for (const engine::PlatformEvent& event : events) {
            local.Handle(event);
        }
        // Events are handed out only here, after the whole batch, so the lists are complete once
        // Feed returns.
        service.DispatchPendingEvents();
    }
    int Show(LocalSource source, const std::string& view) {
        // The device must have joined already, since value() needs an id to be there.
        const int id = local.Devices().DeviceId(source).value();
        service.Message(id, {{"show_view_id", view}});
        return id;
    }
};

TEST_F(LocalControllersTest, KeysReachTheirKeyboardHalfAndPadsTheirOwnDevice) {
    // Return joins the first keyboard half, Space the second, and "a" the gamepad with number 4.
    // Each press is released again so that nothing is still held when play starts.
    Feed({Key("Return", true), Key("Return", false), Key("Space", true), Key("Space", false),
          PadButton(4, "a", true), PadButton(4, "a", false)});
    const int right = Show({LocalLayout::Keyboard1, 0}, "view-5 magenta");
    const int leftHalf = Show({LocalLayout::Keyboard2, 0}, "view-5 green");
    const int pad = Show({LocalLayout::Gamepad, 4}, "view-5 blue");

    // Five events give three messages: the repeat of A adds no second press, and F11 belongs to no
    // control. The messages keep the order of the events.
    Feed({Key("A", true), Key("A", true, true), Key("Right Shift", true), PadButton(4, "x", true),
          Key("F11", true)});
    EXPECT_EQ(controls, (std::vector<std::string>{std::to_string(leftHalf) + " button_left down",
                                                  std::to_string(right) + " button_trick down",
                                                  std::to_string(pad) + " button_trick down"}));
}

TEST_F(LocalControllersTest, TheLeftStickSteersLikeTheDpadAndAnUnpluggedPadLeaves) {
    Feed({Stick(2, "leftx", -0.9f)});  // a stick alone joins nobody
    EXPECT_TRUE(local.Devices().Joined().empty());
    Feed({PadButton(2, "start", true), PadButton(2, "start", false)});
    const int pad = Show({LocalLayout::Gamepad, 2}, "view-5 orange");

    // The stick still stands at -0.9 from the check above, so 0.0 centres it first. Then 0.8
    // presses right, 0.4 holds it, -0.8 releases right before pressing left, and 0.1 releases
    // left. The lefty and rightx events in between send nothing.
    Feed({Stick(2, "leftx", 0.0f), Stick(2, "leftx", 0.8f), Stick(2, "leftx", 0.4f), Stick(2, "leftx", -0.8f),
          Stick(2, "lefty", 0.9f), Stick(2, "rightx", 0.9f), Stick(2, "leftx", 0.1f)});
    const std::string id = std::to_string(pad);
    EXPECT_EQ(controls, (std::vector<std::string>{id + " button_right down", id + " button_right up",
                                                  id + " button_left down", id + " button_left up"}));

    // Unplugging must both report the departure under the device's id and free its place among the
    // joined.
    Feed({Unplugged(2)});
    EXPECT_EQ(left, std::vector<int>{pad});
    EXPECT_TRUE(local.Devices().Joined().empty());
}

}  // namespace
}  // namespace app
