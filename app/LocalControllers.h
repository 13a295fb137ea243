#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "controller/client/ServiceCore.h"
#include "controller/local/LocalDevices.h"
#include "engine/core/Subscription.h"
#include "engine/platform/GamepadStick.h"
#include "engine/platform/PlatformEvent.h"

namespace engine {
class Runtime;
}

namespace app {

class AppHost;
class AppWindow;

// The keyboard and the gamepads of the window as players: turns the window's
// key and gamepad events into the inputs of the local controller devices
// (both keyboard halves, one device per pad; the left stick as four
// directions), which join the controller service the game uses.
class LocalControllers {
  public:
    explicit LocalControllers(controller::ServiceCore& service) : _devices(service) {}

    // Reads the window's events once per frame, after the window has polled
    // them. Keep the result alive while the runtime runs; the window and the
    // service must outlive it.
    static std::shared_ptr<LocalControllers> Attach(engine::Runtime& runtime, const AppWindow& window,
                                                    controller::ServiceCore& service);

    // The same for the game the host runs, on the controller service it plays
    // with (phones or simulated ones); kept by the host for the whole run.
    static void AttachToGame(AppHost& host, const AppWindow& window);

    void Handle(const engine::PlatformEvent& event);
    const controller::LocalDevices& Devices() const { return _devices; }

  private:
    void MoveStick(const engine::PlatformEvent& event);

    controller::LocalDevices _devices;
    std::map<std::pair<int, int>, engine::GamepadStickAxis> _sticks;  // (pad, axis)
    engine::Subscription _onPoll;
};

}  // namespace app
