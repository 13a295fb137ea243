#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/local/KeyHelp.h"

namespace game {

// Which controller a player holds, told by the player's account: the keyboard
// halves and the gamepads play as fixed accounts; anyone else holds a phone.
enum class DeviceKind { Phone, Keyboard1, Keyboard2, Gamepad };

DeviceKind DeviceKindOf(std::string_view uuid);
std::optional<controller::LocalLayout> LayoutOf(DeviceKind kind);
// "Keyboard 1", "Keyboard 2", "Gamepad", "Phone".
std::string DeviceKindName(DeviceKind kind);

// The keys a local controller offers in one of the game's views, as the screens
// write them: read from the local controllers' own tables (controller/local), so
// the help and the keys never disagree. Directions read as arrows ("←", "D-pad →").
class ControlKeys {
  public:
    // shownView as the game sends it ("view-4 green master").
    ControlKeys(controller::LocalLayout layout, std::string_view shownView);

    // Every key of the control ("Esc / Enter / Right Ctrl"); empty when the view
    // does not offer it.
    std::string All(std::string_view element) const;
    // Its first key ("Enter").
    std::string First(std::string_view element) const;
    // The first keys of two controls as a pair ("←/→", "A/D", "D-pad ↑/↓").
    std::string Pair(std::string_view first, std::string_view second) const;

  private:
    std::vector<controller::KeyHelp::Entry> _entries;
};

// The first input of a button in a layout, as shown ("Enter", "D-pad ←").
std::string FirstKeyOf(controller::LocalLayout layout, controller::LocalButton button);

// "Left" → "←", "D-pad up" → "D-pad ↑"; other names stay.
std::string ShownKeyName(std::string_view name);

}  // namespace game
