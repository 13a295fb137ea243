#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "controller/local/LocalButton.h"

namespace controller {

// The one table of what a local controller's button sends in each view the game
// shows: the controls a phone page offers in that view, on the buttons a
// keyboard half or a gamepad has. The same button means "button_jump" while
// riding and the confirm control of a menu.
class LocalControlTable {
  public:
    struct Row {
        std::string_view view;  // view id alone ("view-5")
        LocalButton button;
        std::string_view element;
        bool masterOnly = false;  // the page shows it to the master controller only
    };

    // What `button` sends in `shownView` (as the game sent it: "view-4 blue master");
    // none when the view offers nothing on that button.
    static std::optional<std::string_view> Element(std::string_view shownView, LocalButton button);
    // Every row, in view order.
    static std::span<const Row> Rows();

    // "view-4 blue master" → "view-4".
    static std::string_view ViewId(std::string_view shownView);
    // The view carries the word "master".
    static bool ShowsMaster(std::string_view shownView);
};

}  // namespace controller
