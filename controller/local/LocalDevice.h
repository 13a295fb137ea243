#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "controller/local/LocalButton.h"

namespace controller {

// One local controller that has joined, as its own end sees the game: the view
// the game last told it to show and the inputs held on it. It turns presses
// and releases into the control messages a phone showing the same view would
// send.
//
// Like the phone page, it forgets held controls without a release when the view
// changes (the game clears held input on every view change, and a late release
// must not act in the new state); the input must go up and down again to act.
// A control reached by two held inputs goes down with the first and up with
// the last.
class LocalDevice {
  public:
    struct Control {
        std::string element;
        bool pressed = false;
    };

    explicit LocalDevice(int deviceId) : _deviceId(deviceId) {}

    int DeviceId() const { return _deviceId; }
    // The last "show_view_id" ("view-5 blue master"); empty before any.
    const std::string& LastView() const { return _lastView; }

    // One message from the game (a JSON object of text members).
    void Receive(const std::string& text);

    // An input went down: the control to press, if the view offers one on that
    // button and it is not held already. Nothing for an input already down.
    std::optional<Control> Press(std::string_view input, LocalButton button);
    // An input went up: the control to release, if this was the last input holding it.
    std::optional<Control> Release(std::string_view input);

  private:
    void ShowView(std::string view);

    int _deviceId;
    std::string _lastView;
    std::map<std::string, std::string, std::less<>> _heldInputs;  // input → control it holds ("" for none)
    std::map<std::string, int, std::less<>> _heldControls;        // control → inputs holding it
};

}  // namespace controller
