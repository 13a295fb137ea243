#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controller/local/LocalButton.h"

namespace controller {

// The key and button names a screen shows local players, read from the same
// tables the local controllers use, so the help never disagrees with the keys.
class KeyHelp {
  public:
    struct Entry {
        std::string element;  // the control ("button_confirmMap"); screens label it
        std::string keys;     // "Right Ctrl / Enter"
    };

    // "Keyboard 1", "Keyboard 2", "Gamepad".
    static std::string_view LayoutName(LocalLayout layout);
    // The inputs of one button in a layout, joined by " / " ("D-pad left / Stick left").
    static std::string Keys(LocalLayout layout, LocalButton button);
    // The controls the shown view offers this layout, in table order, each with
    // every input that sends it ("view-21 …": unpause on "Esc / Right Ctrl / Enter").
    static std::vector<Entry> ForView(LocalLayout layout, std::string_view shownView);
};

}  // namespace controller
