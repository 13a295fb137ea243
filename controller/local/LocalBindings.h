#pragma once

#include <span>
#include <string_view>

#include "controller/local/LocalButton.h"

namespace controller {

// Which physical input is which button, per layout. Inputs are named as the
// platform names them: keys by their physical key ("Left", "Return",
// "Right Ctrl", "W"), gamepad buttons by their standard names ("a", "dpleft"),
// and the left stick's directions as "leftx-", "leftx+", "lefty-" (up) and
// "lefty+" (down). A button may have several inputs.
class LocalBindings {
  public:
    struct Binding {
        LocalLayout layout;
        std::string_view input;
        LocalButton button;
        std::string_view label;  // what the player reads ("Enter", "D-pad left")
        bool joins = true;       // pressing it joins the game (a resting stick must not)
    };

    // The binding of an input; null when the layout does not use it.
    static const Binding* Find(LocalLayout layout, std::string_view input);
    static std::span<const Binding> All();
};

}  // namespace controller
