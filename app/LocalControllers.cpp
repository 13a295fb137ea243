/*
 * Turns window events into named presses and releases on the local controller devices. A
 * subscription to the runtime's poll step hands the window's events one by one to Handle, which
 * chooses the device from the event type. Stick movement takes a detour through MoveStick, which
 * remembers the last direction of each pad axis and reports just the changes.
 */
#include "app/LocalControllers.h"

#include <string>

#include "app/AppHost.h"
#include "app/AppWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"

namespace app {

namespace {

using controller::LocalLayout;
using controller::LocalSource;
using Type = engine::PlatformEvent::Type;

// Both halves receive the same key events; the layout is what tells the two sources apart.
constexpr LocalSource c_keyboards[] = {{LocalLayout::Keyboard1, 0}, {LocalLayout::Keyboard2, 0}};

LocalSource Pad(int device) {
    return {LocalLayout::Gamepad, device};
}

// "leftx" pointing -1 → "leftx-".
std::string StickInput(const std::string& axis, int direction) {
    return axis + (direction < 0 ? "-" : "+");
}

}  // namespace

std::shared_ptr<LocalControllers> LocalControllers::Attach(engine::Runtime& runtime, const AppWindow& window,
                                                           controller::ServiceCore& service) {
    auto local = std::make_shared<LocalControllers>(service);
    LocalControllers* self = local.get();
    // The callback captures a plain pointer, since a shared_ptr held by the object's own
    // subscription could keep the object alive through itself.
    local->_onPoll = runtime.OnPollEvents.Subscribe([self, &window] {
        for (const engine::PlatformEvent& event : window.Events()) {
            self->Handle(event);
        }
    });
    return local;
}

void LocalControllers::AttachToGame(AppHost& host, const AppWindow& window) {
    auto* service = dynamic_cast<controller::ServiceCore*>(game::GameManager::AirCon());
    if (service == nullptr) {
        engine::Log::Warning("No controller service for the keyboard and gamepads; only phones can play.");
        return;
    }
    host.Keep(Attach(host.Runtime(), window, *service));
}

void LocalControllers::Handle(const engine::PlatformEvent& event) {
    switch (event.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            // A held key repeats its KeyDown, so repeats are dropped to leave one press and one
            // release.
            if (!event.repeat) {
                for (const LocalSource& keyboard : c_keyboards) {
                    _devices.Input(keyboard, event.name, event.type == Type::KeyDown);
                }
            }
            break;
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
            _devices.Input(Pad(event.device), event.name, event.type == Type::GamepadButtonDown);
            break;
        case Type::GamepadAxis:
            MoveStick(event);
            break;
        case Type::GamepadRemoved:
            _devices.Remove(Pad(event.device));
            // Forgetting the pad's axes lets a later pad with the same number start centred
            // instead of inheriting an old direction.
            std::erase_if(_sticks, [&](const auto& stick) { return stick.first.first == event.device; });
            break;
        default:
            break;
    }
}

void LocalControllers::MoveStick(const engine::PlatformEvent& event) {
    if (event.name != "leftx" && event.name != "lefty") {
        return;
    }
    engine::GamepadStickAxis& stick = _sticks[{event.device, event.code}];
    const int before = stick.Direction();
    const int after = stick.Update(event.value);
    if (after == before) {
        return;
    }
    // The old direction is released before the new one is pressed. A flick of leftx from -1 to +1
    // sends "leftx-" up, then "leftx+" down.
    if (before != 0) {
        _devices.Input(Pad(event.device), StickInput(event.name, before), false);
    }
    if (after != 0) {
        _devices.Input(Pad(event.device), StickInput(event.name, after), true);
    }
}

}  // namespace app
