#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/client/DeviceLink.h"
#include "controller/client/ServiceCore.h"
#include "controller/local/LocalButton.h"
#include "controller/local/LocalDevice.h"

namespace controller {

// Where a local controller's inputs come from: a half of the keyboard (index 0),
// or a gamepad (index = the platform's instance id of the pad).
struct LocalSource {
    LocalLayout layout = LocalLayout::Keyboard1;
    int index = 0;

    auto operator<=>(const LocalSource&) const = default;
};

// The keyboard halves and gamepads as controller devices of a controller
// service, next to whatever phones the service carries. To the game they are
// devices like any phone: each joins with a device id and an account, is told
// which view to show, and sends the control messages that view offers
// (LocalControlTable), checked like every other device's.
//
// A source joins on its first press of a button (a resting keyboard or an idle
// pad takes no seat) and leaves when Remove is called (a pad unplugged). Each
// keeps the same account from run to run: "Keyboard 1", "Keyboard 2", and
// "Gamepad N" by the lowest number no other joined pad holds.
//
// Main loop only. The service must outlive this object; when it goes, its
// devices are reported gone.
class LocalDevices : private DeviceLink {
  public:
    explicit LocalDevices(ServiceCore& service);
    ~LocalDevices() override;
    LocalDevices(const LocalDevices&) = delete;
    LocalDevices& operator=(const LocalDevices&) = delete;

    // An input of the source went down or up, named as LocalBindings names it;
    // inputs the source's layout does not bind are ignored.
    void Input(LocalSource source, std::string_view input, bool down);
    // The source is gone: its device leaves the service.
    void Remove(LocalSource source);

    // The device of a joined source; none before it joined.
    std::optional<int> DeviceId(LocalSource source) const;
    // The last view the game sent to the source's device; empty when none.
    std::string LastView(LocalSource source) const;
    // The joined sources, in source order.
    std::vector<LocalSource> Joined() const;

    // The account a source with this layout and number plays as (64 hex digits;
    // the uuid is derived from it as for every account).
    static std::string AccountTokenFor(LocalLayout layout, int number);

  private:
    struct Entry {
        LocalDevice device;
        int number = 1;  // "Keyboard 1", "Gamepad 3"
    };

    void Deliver(int deviceId, const std::string& text) override;
    Entry& Join(LocalSource source);
    int FreeNumber(LocalLayout layout) const;

    ServiceCore& _service;
    std::map<LocalSource, Entry> _joined;
};

}  // namespace controller
